#include "rebuilt_on_idle.h"

namespace plat::wx::detail {

void RebuiltOnIdle::Changed(ui::WindowChange change) {
  if (change == ui::WindowChange::Content) {
    // Made anew when idle: the change may come from a handler of one of
    // the widgets that a rebuild would destroy.
    signature_.clear();
    return;
  }
  Realisation::Changed(change);
}

void RebuiltOnIdle::Idle() {
  if (Signature() != signature_) Rebuild();
  for (auto& sync : syncs_) sync();
}

void RebuiltOnIdle::Rebuild() {
  signature_ = Signature();
  syncs_.clear();
  Build();
}

}  // namespace plat::wx::detail
