// ASKDOC on the page: the pager writes to an 80 x 25 console that the browser host shows, and
// reads the PC keys of the page's key events, as DOS hands them over (byte 0, then the scan
// code of an extended key).
#include <optional>

#include "askdoc/help_document.h"
#include "askdoc/page_console.h"
#include "askdoc/pager.h"
#include "services/hosts/browser/browser_host.h"

namespace {

class ConsoleOutput : public askdoc::Output {
 public:
  explicit ConsoleOutput(askdoc::PageConsole& console) : console_(console) {}
  void write(std::span<const std::uint8_t> bytes) override { console_.write(bytes); }

 private:
  askdoc::PageConsole& console_;
};

class PageKeys : public askdoc::KeyInput {
 public:
  PageKeys(vx::browser::BrowserHost& host, const askdoc::PageConsole& console)
      : host_(host), console_(console) {}

  std::optional<std::uint8_t> read_byte() override {
    if (pending_scan_) {
      const std::uint8_t scan = *pending_scan_;
      pending_scan_.reset();
      return scan;
    }
    if (shown_version_ != console_.frame().version) {
      host_.present(console_.frame());
      shown_version_ = console_.frame().version;
    }
    // The pager's text screen has no pointer events; it waits for a key.
    std::optional<vx::Event> event;
    while (!event || !std::holds_alternative<vx::Key>(*event)) event = host_.next_event(-1);
    const vx::Key key = std::get<vx::Key>(*event);
    if (key.extended()) pending_scan_ = key.scan;
    return key.ch;
  }

 private:
  vx::browser::BrowserHost& host_;
  const askdoc::PageConsole& console_;
  std::optional<std::uint8_t> pending_scan_;
  std::uint64_t shown_version_ = ~std::uint64_t{0};
};

}  // namespace

int main() {
  vx::browser::BrowserHost host;
  askdoc::PageConsole console([&host] { host.beep(); });
  ConsoleOutput out(console);
  PageKeys keys(host, console);
  askdoc::Pager(askdoc::help_document(), out, keys).run();
  host.shutdown(console.frame());
  return 0;
}
