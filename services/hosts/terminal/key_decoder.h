// Keys from the bytes that a terminal sends, decoded by libtermkey into the codes of the PC
// keyboard: characters as themselves, extended keys as character 0 and a scan code.
#pragma once

#include <termkey.h>

#include <deque>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "host.h"

namespace vx::term {

class KeyDecoder {
 public:
  // Decodes the sequences of the terminal named term (TERM, may be null): those of its terminfo
  // entry and the forms that all ANSI terminals share. ok() is false when libtermkey fails.
  explicit KeyDecoder(const char* term);
  ~KeyDecoder();
  KeyDecoder(const KeyDecoder&) = delete;
  KeyDecoder& operator=(const KeyDecoder&) = delete;
  bool ok() const { return termkey_ != nullptr; }

  void push(std::string_view bytes);
  // The next key that the bytes so far make up, or nothing yet.
  std::optional<Key> next();
  // The bytes end in what may be the start of a sequence (Esc alone so far): more may follow
  // within wait_ms(); if none does, force() takes them as they are.
  bool waiting_for_more() const { return partial_; }
  int wait_ms() const;
  void force();
  // Decodes what has been pushed, so that answers of the terminal are seen; keys wait in order.
  void decode();

  // The terminal's answer to a primary device attributes request (ESC [ c), once it has come:
  // the numbers it lists (4 says that it shows sixel graphics).
  bool device_attributes_seen() const { return attributes_seen_; }
  const std::vector<long>& device_attributes() const { return attributes_; }
  // The terminal's answer to a request for the state of DEC private mode `mode`
  // (ESC [ ? mode $ p): 1 set, 2 reset, 0 unknown to the terminal; nothing if none came.
  std::optional<int> private_mode(int mode) const;

 private:
  void take(const TermKeyKey& key);

  TermKey* termkey_ = nullptr;
  std::deque<Key> ready_;
  bool partial_ = false;
  bool attributes_seen_ = false;
  std::vector<long> attributes_;
  std::vector<std::pair<int, int>> private_modes_;  // mode, state
};

}  // namespace vx::term
