#include "run/keyword_case.h"

#include <array>
#include <cstring>
#include <string_view>

#include "text/pascal_words.h"

namespace listovane {

namespace {

enum class Byte : uint8_t {
  kOther,      // a mark of code: ";", "=", "(", ")" and the rest
  kBlank,      // " "
  kWordStart,  // a letter or "_"
  kDigit,
  kQuote,
  kBrace,  // "{"
  kParen,  // "("
  kSlash,  // "/"
};

constexpr std::array<Byte, 256> MakeByteTable() {
  std::array<Byte, 256> table{};
  for (int c = 'a'; c <= 'z'; ++c) table[c] = Byte::kWordStart;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = Byte::kWordStart;
  table['_'] = Byte::kWordStart;
  for (int c = '0'; c <= '9'; ++c) table[c] = Byte::kDigit;
  table[' '] = Byte::kBlank;
  table['\''] = Byte::kQuote;
  table['{'] = Byte::kBrace;
  table['('] = Byte::kParen;
  table['/'] = Byte::kSlash;
  return table;
}

constexpr std::array<Byte, 256> kBytes = MakeByteTable();

Byte ByteOf(char c) { return kBytes[static_cast<unsigned char>(c)]; }

bool IsWordByte(char c) {
  const Byte b = ByteOf(c);
  return b == Byte::kWordStart || b == Byte::kDigit;
}

// The end of the run of word bytes from `at`.
int WordEnd(const char* text, int at, int size) {
  while (at < size && IsWordByte(text[at])) ++at;
  return at;
}

void Capitalize(SourceLine& line, int at, int size) {
  for (int i = at; i < at + size; ++i) {
    const char c = line.at(i + 1);
    if (c >= 'a' && c <= 'z') line.set(i + 1, static_cast<char>(c - ('a' - 'A')));
  }
}

// Rule 2: one or more blanks and then a word that is not reserved follow the heading
// keyword that ends at `at`.
bool NameFollows(const char* text, int at, int size) {
  if (at >= size || text[at] != ' ') return false;
  while (at < size && text[at] == ' ') ++at;
  if (at >= size || ByteOf(text[at]) != Byte::kWordStart) return false;
  const int end = WordEnd(text, at, size);
  return !IsReserved(ClassifyWord(text + at, static_cast<size_t>(end - at)));
}

}  // namespace

void KeywordStage::Scan(SourceLine& line, bool first_of_reading) {
  if (first_of_reading) {
    state_ = State::kCode;
    first_word_ahead_ = true;
    bounds_.Restart();
  }
  const char* const text = line.padded_data();
  const int size = line.length();
  const std::string_view view = line.view();
  // What rule 3 needs of the line: its code holds one token, the word "var" at var_at,
  // and either no comment or no blank beside it.
  int tokens = 0;
  int var_at = -1;
  bool comment = state_ != State::kCode;
  bool blank = false;

  int at = 0;
  if (state_ == State::kBraceComment) {
    const size_t close = view.find('}');
    if (close == std::string_view::npos) return;
    at = static_cast<int>(close) + 1;
    state_ = State::kCode;
  } else if (state_ == State::kParenComment) {
    const size_t close = view.find("*)");
    if (close == std::string_view::npos) return;
    at = static_cast<int>(close) + 2;
    state_ = State::kCode;
  }
  bool escaped = false;  // "&" before a word makes it a name, whatever it spells
  while (at < size) {
    const char c = text[at];
    switch (ByteOf(c)) {
      case Byte::kBlank:
        blank = true;
        ++at;
        escaped = false;
        continue;
      case Byte::kWordStart: {
        const int end = WordEnd(text, at, size);
        const auto length = static_cast<size_t>(end - at);
        const PascalWord word = escaped ? PascalWord::kName : ClassifyWord(text + at, length);
        ++tokens;
        if (first_word_ahead_) {
          first_word_ahead_ = false;
          if (word == PascalWord::kProgram || word == PascalWord::kUnit) {
            Capitalize(line, at, static_cast<int>(length));
          }
        }
        if ((word == PascalWord::kProcedure || word == PascalWord::kFunction) &&
            NameFollows(text, end, size)) {
          Capitalize(line, at, static_cast<int>(length));
        }
        if (word == PascalWord::kVar) var_at = at;
        bounds_.Word(word);
        at = end;
        escaped = false;
        continue;
      }
      case Byte::kDigit:
        // A number, with what follows it in word bytes ("1e5", "0x1F" of a directive).
        ++tokens;
        at = WordEnd(text, at, size);
        escaped = false;
        continue;
      case Byte::kQuote: {
        // A literal runs to the next quote or to the end of the line.
        ++tokens;
        const size_t close = view.find('\'', static_cast<size_t>(at) + 1);
        at = close == std::string_view::npos ? size : static_cast<int>(close) + 1;
        escaped = false;
        bounds_.Mark('\'');
        continue;
      }
      case Byte::kBrace: {
        comment = true;
        const size_t close = view.find('}', static_cast<size_t>(at) + 1);
        if (close == std::string_view::npos) {
          state_ = State::kBraceComment;
          at = size;
        } else {
          at = static_cast<int>(close) + 1;
        }
        continue;
      }
      case Byte::kParen:
        if (at + 1 < size && text[at + 1] == '*') {
          // The closing mark begins after the opening one: "(*)" opens a comment.
          comment = true;
          const size_t close = view.find("*)", static_cast<size_t>(at) + 2);
          if (close == std::string_view::npos) {
            state_ = State::kParenComment;
            at = size;
          } else {
            at = static_cast<int>(close) + 2;
          }
          continue;
        }
        break;
      case Byte::kSlash:
        if (at + 1 < size && text[at + 1] == '/') {
          comment = true;  // a line comment, to the end of the line
          at = size;
          continue;
        }
        break;
      case Byte::kOther:
        break;
    }
    ++tokens;
    escaped = c == '&';
    bounds_.Mark(c);
    ++at;
  }
  // Rule 3: the line is "var" and blanks, or "var" once its comments are gone.
  if (tokens == 1 && var_at >= 0 && (!comment || !blank) && bounds_.OutsideEveryRoutine()) {
    Capitalize(line, var_at, 3);
  }
}

}  // namespace listovane
