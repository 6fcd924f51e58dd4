PROGRAM Calc(input, output);
{ A small desk calculator: reads lines like "12 + 7" and prints the result.
  It keeps a running total and a short history of the last results. }

USES Crt;

CONST
  MaxHistory = 10;
  Prompt = 'calc> ';

TYPE
  TOperator = (opAdd, opSub, opMul, opDiv, opNone);
  TEntry = record
    Left, Right: real;
    Op: TOperator;
    Result: real;
  end;

VAR
  History: array[1..MaxHistory] of TEntry;
  Count, Errors: integer;
  Total: real;
  Line: string;
  Done: boolean;

PROCEDURE ShowBanner;
begin
  ClrScr;
  writeln('Desk calculator, type "quit" to end');
  writeln('Operators: + - * /');
end;

FUNCTION OperatorOf(c: char): TOperator;
begin
  case c of
    '+': OperatorOf := opAdd;
    '-': OperatorOf := opSub;
    '*': OperatorOf := opMul;
    '/': OperatorOf := opDiv;
  else
    OperatorOf := opNone;
  end;
end;

FUNCTION Apply(a, b: real; op: TOperator): real;
var
  r: real;
begin
  r := 0;
  case op of
    opAdd: r := a + b;
    opSub: r := a - b;
    opMul: r := a * b;
    opDiv: if b <> 0 then r := a / b
           else Errors := Errors + 1;
  end;
  Apply := r;
end;

PROCEDURE Remember(a, b, r: real; op: TOperator);
var
  i: integer;
begin
  if Count = MaxHistory then
  begin
    for i := 1 to MaxHistory - 1 do
      History[i] := History[i + 1];
    Count := Count - 1;
  end;
  Count := Count + 1;
  with History[Count] do
  begin
    Left := a;  Right := b;
    Op := op;   Result := r;
  end;
end;

(* Splits a line into its two numbers and the operator between them.
   A line that does not parse leaves ok false. *)
PROCEDURE ParseLine(s: string; var a, b: real;
                    var op: TOperator; var ok: boolean);
var
  p, code: integer;
  left, right: string;
begin
  ok := false;
  p := 1;
  while (p <= length(s)) and (OperatorOf(s[p]) = opNone) do
    p := p + 1;
  if p > length(s) then exit;
  op := OperatorOf(s[p]);
  left := copy(s, 1, p - 1);
  right := copy(s, p + 1, length(s) - p);
  val(left, a, code);
  if code <> 0 then exit;
  val(right, b, code);
  ok := code = 0;
end;

PROCEDURE ShowHistory;
var
  i: integer;
  symbol: char;
begin
  writeln('Last ', Count, ' results:');
  for i := 1 to Count do
    with History[i] do
    begin
      case Op of
        opAdd: symbol := '+';
        opSub: symbol := '-';
        opMul: symbol := '*';
        opDiv: symbol := '/';
      else
        symbol := '?';
      end;
      writeln(i:3, ': ', Left:8:2, ' ', symbol, ' ', Right:8:2, ' = ', Result:10:2);
    end;
end;

PROCEDURE Evaluate(s: string);
var
  a, b, r: real;
  op: TOperator;
  ok: boolean;
begin
  ParseLine(s, a, b, op, ok);
  if not ok then
  begin
    writeln('Cannot read "', s, '"');   { the user sees what was typed }
    Errors := Errors + 1;
  end
  else
  begin
    r := Apply(a, b, op);
    Remember(a, b, r, op);
    Total := Total + r;
    writeln('= ', r:10:2);
  end;
end;

{main program}
begin
  ShowBanner;
  Count := 0;  Errors := 0;  Total := 0;
  Done := false;
  repeat
    write(Prompt);
    readln(Line);
    if Line = 'quit' then Done := true
    else if Line = 'history' then ShowHistory
    else Evaluate(Line);
  until Done;
  writeln('Total of all results: ', Total:10:2);  { running sum }
  writeln(Errors, ' lines could not be read');
end.
