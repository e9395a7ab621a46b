// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Platform.h"

#include <cstdlib>

namespace {
std::unique_ptr<Platform>& Installed() {
  static std::unique_ptr<Platform> instance;
  return instance;
}
}  // namespace

Platform& platform() {
  // Reaching here without an installed platform is a programming error.
  if (!Installed()) std::abort();
  return *Installed();
}

void InstallPlatform(std::unique_ptr<Platform> implementation) {
  Installed() = std::move(implementation);
}
