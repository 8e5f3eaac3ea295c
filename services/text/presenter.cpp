#include "services/text/presenter.h"

namespace vx {

void Presenter::present_if_changed() {
  if (presented_version_ == screen_.version) return;
  before_present_();
  host_.present(screen_);
  presented_version_ = screen_.version;
}

}  // namespace vx
