// For a table of names: the names that may stand as a whole word in a line, found
// without a search of the line per name.
//
// A name of word bytes (IsRunWord) stands as a whole word only as one of the line's
// runs of word bytes (WordRuns), so it is looked up by each run's first two bytes and
// its length; a name that matches a run in these and differs further on is a candidate
// that the search then rejects. A name that begins with word bytes and goes on with
// another byte (the blank that a routine heading leaves before its parameter list,
// "AnsiWrite ") is looked up the same way by that word part: where the name stands as a
// whole word, the byte before it is no word byte and the byte after its word part is
// that other byte, so its word part is a whole run; the search then tests the rest. A
// name that begins with any other byte is a candidate in every line.
// Where the runs of a text are not found already, a table of a few names is not worth
// them: each name is looked for by its first and its last byte, 16 starts at a time, and
// is a candidate where both stand.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/first_last_search.h"
#include "text/name_table.h"
#include "text/word_runs.h"

namespace listovane {

class NameIndex {
 public:
  // Bit i - 1 stands for slot i of the table.
  using Slots = uint32_t;
  static_assert(kTableSlots <= 32);

  // The slots 1 to `count`.
  static constexpr Slots FirstSlots(int count) {
    return count <= 0 ? 0 : count >= 32 ? ~Slots{0} : (Slots{1} << count) - 1;
  }

  NameIndex() = default;
  explicit NameIndex(const NameTable& table) { Build(table); }

  // Indexes every slot of `table`; an empty slot is never a candidate.
  void Build(const NameTable& table) {
    min_length_ = Name60::kCapacity;
    few_count_ = 0;
    named_ = 0;
    int names = 0;
    for (int i = 0; i < kTableSlots; ++i) {
      const std::string_view name = table[static_cast<size_t>(i)].view();
      Set(i + 1, name);
      if (name.empty()) continue;
      named_ |= Slots{1} << i;
      if (++names <= kFewNames) {
        few_[static_cast<size_t>(names - 1)] =
            Few{name.front(), name.back(), static_cast<int>(name.size()), Slots{1} << i};
      }
    }
    if (names <= kFewNames) few_count_ = names;
    many_ = names > kFewNames;
  }

  // The slots whose name may stand as a whole word in the `length` bytes at `text`
  // (padded: see text/read_slack.h). A text longer than WordRuns::kLimit (a printed
  // line that the codes made long) has every named slot as a candidate in a large table.
  Slots Candidates(const char* text, int length) const {
    if (!many_) {
      Slots found = 0;
      for (int k = 0; k < few_count_; ++k) {
        const Few& name = few_[static_cast<size_t>(k)];
        if (MayOccur(name, text, length)) found |= name.slot;
      }
      return found;
    }
    if (length > WordRuns::kLimit) return named_;
    return Candidates(text, WordRuns(text, length));
  }

  // The same by the runs of the text, which are found only when a name may fit in it.
  __attribute__((always_inline)) Slots CandidatesByRuns(const char* text, int length) const {
    if (length < min_length_) return always_;  // no run is long enough for a name
    return Candidates(text, WordRuns(text, length));
  }

  // The same for a text whose runs are found already.
  __attribute__((always_inline)) Slots Candidates(const char* text, const WordRuns& runs) const {
    Slots found = always_;
    // A run shorter than every name holds none.
    runs.ForEachStart(min_length_, [&](size_t first) {
      const unsigned char byte = static_cast<unsigned char>(text[first]);
      if (firsts_[byte] != 0) found |= AtRun(text, runs, first);  // most runs fail at one load
    });
    return found;
  }

  // The candidates of two indexes in one text, found in one walk of its runs.
  struct Both {
    Slots first = 0;
    Slots second = 0;
  };
  // The same by the runs of the text, which are found only when a name of either may
  // fit in it.
  __attribute__((always_inline)) static Both CandidatesByRuns(const NameIndex& first,
                                                              const NameIndex& second,
                                                              const char* text, int length) {
    if (length < std::min(first.min_length_, second.min_length_)) {
      return {first.always_, second.always_};  // no run is long enough for a name
    }
    return Candidates(first, second, text, WordRuns(text, length));
  }
  __attribute__((always_inline)) static Both Candidates(const NameIndex& first,
                                                        const NameIndex& second, const char* text,
                                                        const WordRuns& runs) {
    Both found{first.always_, second.always_};
    runs.ForEachStart(std::min(first.min_length_, second.min_length_), [&](size_t at) {
      const unsigned char byte = static_cast<unsigned char>(text[at]);
      if ((first.firsts_[byte] | second.firsts_[byte]) == 0) return;
      if (first.firsts_[byte] != 0) found.first |= first.AtRun(text, runs, at);
      if (second.firsts_[byte] != 0) found.second |= second.AtRun(text, runs, at);
    });
    return found;
  }

 private:
  static constexpr int kFewNames = 3;
  static constexpr int kPairBits = 10;

  // A name of a table of a few.
  struct Few {
    char first = 0;
    char last = 0;
    int length = 0;
    Slots slot = 0;
  };

  // Where a slot's name is entered in the tables of the runs.
  struct Key {
    uint16_t pair = 0;
    uint8_t first = 0;
    uint8_t length = 0;  // 0 enters nothing: no run is that short
  };

  // The first two bytes (the first in the low byte) mixed into kPairBits bits.
  static unsigned PairKey(unsigned two) { return (two * 0x9E3779B1u) >> (32 - kPairBits); }

  // The slots whose name may be the run at `first`, given that some name begins with its
  // first byte: those of its length that begin with its first two bytes (or are its
  // one byte), as far as the tables of the runs tell them apart.
  Slots AtRun(const char* text, const WordRuns& runs, size_t first) const {
    // The byte after a run of one byte is no word byte, or lies past the text: only
    // the names of one byte are looked up by the first byte alone.
    uint16_t two = 0;
    std::memcpy(&two, text + first, sizeof two);
    const Slots may = pairs_[PairKey(two)] | singles_[two & 0xFFu];
    return may == 0 ? 0 : may & length_[static_cast<size_t>(runs.Length(first))];
  }

  // True when the name's first and last byte stand at a start and its end in the text.
  static bool MayOccur(const Few& name, const char* text, int length) {
    const int last = length - name.length;  // the last possible start
    if (last < 0) return false;
    return ForEachFirstLastStart(text, 0, static_cast<size_t>(last),
                                 EndBytes{name.first, name.last, static_cast<size_t>(name.length)},
                                 [](size_t /*at*/) { return true; });
  }

  // Indexes `name` for slot `slot` (1 to kTableSlots) in the tables of the runs, in
  // place of what the slot held.
  void Set(int slot, std::string_view name) {
    const Slots bit = Slots{1} << (slot - 1);
    Key& key = keys_[static_cast<size_t>(slot - 1)];
    // The slot's old name out.
    pairs_[key.pair] &= ~bit;
    singles_[key.first] &= ~bit;
    firsts_[key.first] &= ~bit;
    length_[key.length] &= ~bit;
    always_ &= ~bit;
    key = Key{};
    if (name.empty()) return;
    const size_t word = WordPartLength(name);
    if (word == 0) {
      always_ |= bit;
      return;
    }
    key.first = static_cast<unsigned char>(name[0]);
    key.length = static_cast<uint8_t>(word);
    firsts_[key.first] |= bit;
    if (word == 1) {
      singles_[key.first] |= bit;
    } else {
      key.pair = static_cast<uint16_t>(
          PairKey(key.first | static_cast<unsigned>(static_cast<unsigned char>(name[1])) << 8));
      pairs_[key.pair] |= bit;
    }
    length_[key.length] |= bit;
    min_length_ = std::min(min_length_, static_cast<int>(word));
  }

  // The number of word bytes `name` begins with.
  static size_t WordPartLength(std::string_view name) {
    size_t length = 0;
    while (length < name.size() && IsRunByte(name[length])) ++length;
    return length;
  }

  // The tables of the runs.
  std::array<Slots, 1u << kPairBits> pairs_{};  // names of two bytes or more
  std::array<Slots, 256> singles_{};            // names of one byte
  std::array<Slots, 256> firsts_{};             // all names, by their first byte
  std::array<Slots, WordRuns::kLimit + 1> length_{};
  Slots always_ = 0;
  Slots named_ = 0;                     // the slots with a name
  int min_length_ = Name60::kCapacity;  // of the indexed word parts (kCapacity when none)
  std::array<Key, kTableSlots> keys_{};

  // More names than kFewNames: the runs are looked up; else the few names themselves.
  bool many_ = false;
  int few_count_ = 0;
  std::array<Few, kFewNames> few_{};
};

}  // namespace listovane
