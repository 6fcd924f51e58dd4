// The sheets handed to every output asked for, one after the other.
#pragma once

#include <vector>

#include "preview/sheet_layout.h"

namespace listovane::preview {

class SheetOutputs : public SheetSink {
 public:
  // `output` must outlive this.
  void Add(SheetSink& output) { outputs_.push_back(&output); }

  void TakeSheet(const Sheet& sheet) override {
    for (SheetSink* output : outputs_) output->TakeSheet(sheet);
  }

 private:
  std::vector<SheetSink*> outputs_;
};

}  // namespace listovane::preview
