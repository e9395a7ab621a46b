// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: its bytes decoded and parsed as the program reads them
// at start-up, then written and read again.

#include <cmath>

#include "FuzzSupport.h"
#include "core/Cp932.h"
#include "core/SettingsFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallSilentPlatform();
  return 0;
}

namespace {

bool AllFinite(const AppSettings& s) {
  const CowState& c = s.DefaultCow;
  for (double v :
       {c.BW, c.San, c.Milk, c.Fat, double(c.DG), double(s.Mt), double(s.Ml), double(s.Gt),
        double(s.Gl), double(s.Kt), double(s.Kl), double(s.Ct), double(s.Cl)}) {
    if (!std::isfinite(v)) return false;
  }
  auto finite = [](const Limits& l) {
    return (!l.Low || std::isfinite(*l.Low)) && (!l.High || std::isfinite(*l.High));
  };
  for (const Limits& l : s.LeastCost.Nutrients) {
    if (!finite(l)) return false;
  }
  for (const Limits& l : s.LeastCost.Ratios) {
    if (!finite(l)) return false;
  }
  for (const auto& [name, limits] : s.LeastCostFeeds) {
    if (!std::isfinite(limits.Min) || !finite({limits.Max, std::nullopt})) return false;
  }
  return true;
}

// A text field comes back unchanged unless code page 932 cannot hold it.
bool SameText(const QString& read, const QString& readAgain) {
  bool encodable = false;
  EncodeCp932(read, &encodable);
  return !encodable || read == readAgain;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AppSettings read;
  ParseSettingsText(DecodeCp932(InputBytes(data, size)), read);
  // Every number read from text is a finite value.
  FUZZ_CHECK(AllFinite(read));

  AppSettings again;
  ParseSettingsText(DecodeCp932(SettingsFileBytes(read)), again);
  FUZZ_CHECK(SameText(read.UserName, again.UserName));
  FUZZ_CHECK(SameText(read.FoodFile, again.FoodFile));
  FUZZ_CHECK(SameText(read.SekkeiFile, again.SekkeiFile));
  FUZZ_CHECK(read.DefaultCow.Nin == again.DefaultCow.Nin);
  FUZZ_CHECK(read.FoodFileSave == again.FoodFileSave);
  FUZZ_CHECK(read.ClipOption == again.ClipOption);
  FUZZ_CHECK(read.LeastCost == again.LeastCost);
  // Each feed's limits come back under its name, when code page 932 holds it.
  for (const auto& [name, limits] : read.LeastCostFeeds) {
    bool encodable = false;
    EncodeCp932(name, &encodable);
    if (!encodable) continue;
    const auto back = again.LeastCostFeeds.find(name);
    FUZZ_CHECK(back != again.LeastCostFeeds.end() && back->second == limits);
  }
  return 0;
}
