#include "tests/askdoc/key_scripts.h"

namespace askdoc_test {
namespace {

using namespace std::string_literals;

// Page 1 to page `last` as PgDn shows them from the start.
Expected& pages_to(Expected& e, int last) {
  e.page(1).prompt();
  for (int n = 2; n <= last; ++n) e.erase().page(n).prompt();
  return e;
}

}  // namespace

std::vector<KeyScript> key_scripts(const ReferencePaging& paging) {
  const int pages = paging.page_count();
  std::vector<KeyScript> scripts;
  // Adds the script when the document has the pages it needs; `expect` builds its output.
  auto add = [&](int pages_needed, std::string name, std::string keys, auto expect) {
    if (pages < pages_needed) return;
    Expected e(paging);
    expect(e);
    scripts.push_back({std::move(name), std::move(keys), e.bytes()});
  };

  add(1, "first_page_and_prompt_then_esc", kEsc, [](Expected& e) { e.page(1).prompt(); });
  add(1, "end_of_input_ends_as_esc_does", "", [](Expected& e) { e.page(1).prompt(); });
  add(1, "end_of_input_inside_an_extended_key", "\0"s, [](Expected& e) { e.page(1).prompt(); });
  // The last PgDn ends the program, so the Home after it is never read.
  add(2, "pgdn_to_the_last_page_where_pgdn_ends", repeat(kPgDn, pages) + kHome,
      [&](Expected& e) { pages_to(e, pages); });
  add(4, "pgdn_pgdn_down_esc", kPgDn + kPgDn + kDown + kEsc,
      [](Expected& e) { pages_to(e, 3).erase().line(); });
  // The next page begins with the LF that the last Down arrow left unread; PgUp then goes back
  // to the page shown before the Down arrows.
  add(5, "downs_then_pgdn_then_pgup", kPgDn + repeat(kDown, 3) + kPgDn + kPgUp + kEsc,
      [](Expected& e) {
        pages_to(e, 2).erase().line().line().line().page_here().prompt();
        e.erase().page(2).prompt();
      });
  add(6, "pgup_from_page_5_twice", repeat(kPgDn, 4) + kPgUp + kPgUp + kEsc,
      [](Expected& e) { pages_to(e, 5).erase().page(4).prompt().erase().page(3).prompt(); });
  // Starting over clears the prompt flag first, so the prompt on screen is not erased.
  add(1, "pgup_on_page_1_starts_over", kPgUp + kEsc,
      [](Expected& e) { e.page(1).prompt().page(1).prompt(); });
  add(2, "pgup_on_page_2_starts_over", kPgDn + kPgUp + kEsc,
      [](Expected& e) { pages_to(e, 2).page(1).prompt(); });
  add(2, "pgup_after_a_down_on_page_1_starts_over", kDown + kPgUp + kEsc,
      [](Expected& e) { e.page(1).prompt().erase().line().page(1).prompt(); });
  add(1, "home_after_the_end_starts_over", repeat(kPgDn, pages - 1) + kHome + kPgDn + kEsc,
      [&](Expected& e) {
        pages_to(e, pages).page(1).prompt();
        if (pages > 1) e.erase().page(2).prompt();
      });
  add(4, "home_in_the_middle_starts_over", kPgDn + kPgDn + kHome + kEsc,
      [](Expected& e) { pages_to(e, 3).page(1).prompt(); });
  add(1, "end_ends", kEnd + kPgDn, [](Expected& e) { e.page(1).prompt(); });
  add(1, "esc_ends", kEsc + kPgDn, [](Expected& e) { e.page(1).prompt(); });
  // Letters, digits, blanks, Enter and other control characters, F1, Up, and extended keys
  // whose scan codes are the bytes of Esc and NUL.
  add(2, "ignored_keys", "aZ5 \r\n\t\x7f"s + kF1 + "\0H"s + "\0\x1b"s + "\0\0"s + kPgDn + kEsc,
      [](Expected& e) { pages_to(e, 2); });
  add(1, "down_on_the_last_page_erases_the_prompt_and_ends",
      repeat(kPgDn, pages - 1) + kDown + kHome, [&](Expected& e) { pages_to(e, pages).erase(); });
  add(3, "pgup_on_the_last_page_ends", repeat(kPgDn, pages - 1) + kPgUp + kHome,
      [&](Expected& e) { pages_to(e, pages); });
  // From the page before the last, Down arrows write the rest line by line; the one after the
  // last byte ends the program.
  if (pages >= 2) {
    Expected e(paging);
    pages_to(e, pages - 1).erase();
    int downs = 1;
    for (; e.line_left(); ++downs) e.line();
    scripts.push_back({"downs_until_no_byte_is_left",
                       repeat(kPgDn, pages - 2) + repeat(kDown, downs) + kHome, e.bytes()});
  }
  return scripts;
}

}  // namespace askdoc_test
