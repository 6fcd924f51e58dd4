PROGRAM Invoice(input, output);
{ Reads quantities and unit prices and prints an invoice with a running total. }

CONST
  MaxItems = 20;
  TaxRate = 0.2;

TYPE
  TItem = record
    Quantity: integer;
    Price: real;
  end;

VAR
  Items: array[1..MaxItems] of TItem;
  Count: integer;
  Total: real;

PROCEDURE ReadItems;
VAR
  Line: integer;
begin
  Count := 0;
  Line := 1;
  while not eof and (Count < MaxItems) do
  begin
    Count := Count + 1;
    readln(Items[Count].Quantity, Items[Count].Price);
    Line := Line + 1
  end
end;

FUNCTION LineAmount(Index: integer): real;
begin
  (* quantity times unit price *)
  LineAmount := Items[Index].Quantity * Items[Index].Price
end;

PROCEDURE PrintInvoice;
VAR
  Index: integer;
  Amount: real;
begin
  Total := 0;
  for Index := 1 to Count do
  begin
    Amount := LineAmount(Index);
    Total := Total + Amount; { running sum }
    case Items[Index].Quantity of
      0: writeln('free item');
      1: writeln('single item')
    else
      writeln(Index:3, Amount:10:2)
    end
  end;
  writeln('Total with tax:', Total * (1 + TaxRate):10:2)
end;

{main program}
begin
  ReadItems;
  PrintInvoice
end.
