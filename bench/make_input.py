#!/usr/bin/env python3
"""Writes a large, realistic Turbo Pascal source for the benchmark.

One program of a few hundred lines (capitalised routine headers, a global VAR section,
local var sections, comments of both kinds, records, case statements, a main-program
marker) is repeated with varied routine, type and local names until the file holds the
number of lines asked for. The output is the same for the same line count.

Usage: make_input.py LINES OUTPUT
"""

import sys

# {n} varies the names from one copy to the next; the globals keep their names, so the
# main programs of later copies use them as a real program uses its globals.
TEMPLATE = r"""PROGRAM Ledger{n}(input, output);
{ Ledger{n}: keeps accounts, posts journal lines and prints a trial balance.
  Copy {n} of the benchmark program; every copy varies its names. }

USES Crt, Dos;

CONST
  MaxAccounts = 200;
  MaxJournal = 500;
  Title = 'General ledger';  { shown on every page }
  PageLength = 60;

TYPE
  TKind{n} = (akAsset, akLiability, akEquity, akIncome, akExpense);
  TAccount{n} = record
    Number: integer;
    Name: string[30];
    Kind: TKind{n};
    Debit, Credit: real;
  end;
  TPosting{n} = record
    Account: integer;
    Amount: real;
    Memo: string[40];   (* free text from the user *)
  end;
  TJournal{n} = array[1..MaxJournal] of TPosting{n};

VAR
  Accounts: array[1..MaxAccounts] of TAccount{n};
  Journal: TJournal{n};
  AccountCount, PostCount: integer;
  TotalDebit, TotalCredit: real;
  PageNo, LineNo: integer;
  Report: text;
  Done, Verbose: boolean;

(* Account handling: lookup, opening and the running balances.
   The accounts are kept sorted by number. *)
FUNCTION FindAccount{n}(number: integer): integer;
var
  low, high, middle: integer;
begin
  low := 1;
  high := AccountCount;
  FindAccount{n} := 0;
  while low <= high do
  begin
    middle := (low + high) div 2;
    if Accounts[middle].Number = number then
    begin
      FindAccount{n} := middle;
      exit;
    end
    else if Accounts[middle].Number < number then low := middle + 1
    else high := middle - 1;
  end;
end;

PROCEDURE OpenAccount{n}(number: integer; name: string; kind: TKind{n});
var
  place, shift: integer;
begin
  if AccountCount = MaxAccounts then exit;   { table full: ignore }
  place := AccountCount + 1;
  while (place > 1) and (Accounts[place - 1].Number > number) do
    place := place - 1;
  for shift := AccountCount downto place do
    Accounts[shift + 1] := Accounts[shift];
  with Accounts[place] do
  begin
    Number := number;
    Name := name;
    Kind := kind;
    Debit := 0;
    Credit := 0;
  end;
  AccountCount := AccountCount + 1;
end;

FUNCTION KindName{n}(kind: TKind{n}): string;
begin
  case kind of
    akAsset: KindName{n} := 'asset';
    akLiability: KindName{n} := 'liability';
    akEquity: KindName{n} := 'equity';
    akIncome: KindName{n} := 'income';
    akExpense: KindName{n} := 'expense';
  end;
end;

FUNCTION Balance{n}(var a: TAccount{n}): real;
begin
  case a.Kind of
    akAsset, akExpense: Balance{n} := a.Debit - a.Credit;
  else
    Balance{n} := a.Credit - a.Debit;
  end;
end;

PROCEDURE Post{n}(account: integer; amount: real; memo: string);
var
  at: integer;
begin
  at := FindAccount{n}(account);
  if at = 0 then
  begin
    writeln('No account ', account, ' for "', memo, '"');
    exit;
  end;
  if PostCount < MaxJournal then
  begin
    PostCount := PostCount + 1;
    Journal[PostCount].Account := account;
    Journal[PostCount].Amount := amount;
    Journal[PostCount].Memo := memo;
  end;
  if amount >= 0 then
  begin
    Accounts[at].Debit := Accounts[at].Debit + amount;
    TotalDebit := TotalDebit + amount;
  end
  else
  begin
    Accounts[at].Credit := Accounts[at].Credit - amount;
    TotalCredit := TotalCredit - amount;
  end;
end;

(* Printing: page heading, one line per account, totals. *)
PROCEDURE NewPage{n};
begin
  PageNo := PageNo + 1;
  LineNo := 0;
  if PageNo > 1 then write(Report, #12);
  writeln(Report, Title, '':30, 'page ', PageNo:3);
  writeln(Report);
  LineNo := LineNo + 2;
end;

PROCEDURE PrintLine{n}(var a: TAccount{n});
var
  amount: real;
  side: char;
begin
  if LineNo >= PageLength then NewPage{n};
  amount := Balance{n}(a);
  if amount < 0 then side := 'C' else side := 'D';   { debit or credit side }
  writeln(Report, a.Number:6, ' ', a.Name:30, ' ', KindName{n}(a.Kind):10,
          abs(amount):12:2, ' ', side);
  LineNo := LineNo + 1;
end;

PROCEDURE PrintTotals{n};
var
  difference: real;
begin
  difference := TotalDebit - TotalCredit;
  writeln(Report);
  writeln(Report, 'Total debit ':44, TotalDebit:12:2);
  writeln(Report, 'Total credit ':44, TotalCredit:12:2);
  if abs(difference) > 0.005 then
    writeln(Report, '*** out of balance by ', difference:12:2, ' ***')
  else
    writeln(Report, 'In balance.');
end;

PROCEDURE TrialBalance{n};
var
  i: integer;
begin
  PageNo := 0;
  NewPage{n};
  for i := 1 to AccountCount do
    PrintLine{n}(Accounts[i]);
  PrintTotals{n};
end;

(* Reading the journal from the keyboard: one posting a line,
   "account amount memo", an empty line ends. *)
FUNCTION ReadPosting{n}(var account: integer; var amount: real;
                        var memo: string): boolean;
var
  line, word: string;
  code, blank: integer;
begin
  ReadPosting{n} := false;
  readln(line);
  if line = '' then exit;
  blank := pos(' ', line);
  if blank = 0 then exit;
  word := copy(line, 1, blank - 1);
  val(word, account, code);
  if code <> 0 then exit;
  delete(line, 1, blank);
  blank := pos(' ', line);
  if blank = 0 then blank := length(line) + 1;
  word := copy(line, 1, blank - 1);
  val(word, amount, code);
  if code <> 0 then exit;
  memo := copy(line, blank + 1, 40);
  ReadPosting{n} := true;
end;

PROCEDURE ReadJournal{n};
var
  account: integer;
  amount: real;
  memo: string;
begin
  while ReadPosting{n}(account, amount, memo) do
  begin
    Post{n}(account, amount, memo);
    if Verbose then writeln('posted ', amount:10:2, ' to ', account);
  end;
end;

PROCEDURE OpenChart{n};
begin
  OpenAccount{n}(1000, 'Cash', akAsset);
  OpenAccount{n}(1100, 'Receivables', akAsset);
  OpenAccount{n}(2000, 'Payables', akLiability);
  OpenAccount{n}(3000, 'Capital', akEquity);
  OpenAccount{n}(4000, 'Sales', akIncome);
  OpenAccount{n}(5000, 'Rent', akExpense);
  OpenAccount{n}(5100, 'Wages', akExpense);
end;

PROCEDURE ShowJournal{n};
var
  i: integer;
  account: TAccount{n};
begin
  for i := 1 to PostCount do
    with Journal[i] do
    begin
      account := Accounts[FindAccount{n}(Account)];
      case account.Kind of
        akAsset, akExpense: write('D ');
        akLiability, akEquity, akIncome: write('C ');
      end;
      writeln(Account:6, Amount:12:2, '  ', Memo);   (* as entered *)
    end;
end;

{main program}
begin
  ClrScr;
  AccountCount := 0;  PostCount := 0;
  TotalDebit := 0;  TotalCredit := 0;
  Verbose := ParamCount > 0;
  OpenChart{n};
  ReadJournal{n};
  if Verbose then ShowJournal{n};
  assign(Report, 'LEDGER.PRN');
  rewrite(Report);
  TrialBalance{n};
  close(Report);
  Done := true;
  writeln('Trial balance written, ', PostCount, ' postings.');  { the end }
end.
"""


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    wanted = int(sys.argv[1])
    lines = []
    copy = 1
    while len(lines) < wanted:
        lines.extend(TEMPLATE.replace("{n}", str(copy)).splitlines())
        copy += 1
    with open(sys.argv[2], "wb") as out:
        out.write(("\r\n".join(lines[:wanted]) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
