// The ASCII control bytes that the listing writes, the source may hold and the printers
// read, by their names.
#pragma once

namespace listovane {

constexpr char kBackspace = 0x08;
constexpr char kTab = 0x09;
constexpr char kLineFeed = 0x0A;
constexpr char kVerticalTab = 0x0B;
constexpr char kFormFeed = 0x0C;  // ends a printed sheet
constexpr char kCarriageReturn = 0x0D;
constexpr char kShiftOut = 0x0E;        // SO: double width to the end of the line
constexpr char kShiftIn = 0x0F;         // SI: condensed
constexpr char kDeviceControl2 = 0x12;  // DC2: condensed off (IBM: 10 cpi)
constexpr char kDeviceControl4 = 0x14;  // DC4: SO's double width off
constexpr char kCtrlZ = 0x1A;           // the end of a DOS text file
constexpr char kEscape = 0x1B;          // opens a printer command

}  // namespace listovane
