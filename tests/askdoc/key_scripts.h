// Runs of keys and the output that the paging rules give for them, for any document.
#pragma once

#include <string>
#include <vector>

#include "tests/askdoc/reference_paging.h"

namespace askdoc_test {

struct KeyScript {
  std::string name;
  std::string keys;
  std::string expected;
};

// The scripts that fit the document: those that need more pages than it has are left out.
std::vector<KeyScript> key_scripts(const ReferencePaging& paging);

}  // namespace askdoc_test
