// The pager on arbitrary documents and key streams: it must end, and never read or write past
// the document or its history.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "askdoc/console.h"
#include "askdoc/pager.h"

namespace {

class CountingOutput final : public askdoc::Output {
 public:
  void write(std::span<const std::uint8_t> bytes) override { written += bytes.size(); }
  size_t written = 0;
};

class ByteKeys final : public askdoc::KeyInput {
 public:
  explicit ByteKeys(std::span<const uint8_t> keys) : keys_(keys) {}
  std::optional<std::uint8_t> read_byte() override {
    if (pos_ >= keys_.size()) return std::nullopt;
    return keys_[pos_++];
  }

 private:
  std::span<const uint8_t> keys_;
  size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t document_size = std::min<size_t>((data[0] << 8 | data[1]), size - 2);
  // A copy of exactly the document's bytes, so that reading past it is caught.
  std::vector<uint8_t> document(data + 2, data + 2 + document_size);
  ByteKeys keys(std::span<const uint8_t>(data + 2 + document_size, size - 2 - document_size));
  CountingOutput out;
  askdoc::Pager pager(document, out, keys);
  pager.run();
  return 0;
}
