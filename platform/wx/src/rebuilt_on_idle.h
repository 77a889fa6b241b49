#pragma once
// A realisation whose widgets are all made from the model in one go: made
// anew when the loop is idle and the model's shape (its signature) has
// changed, and brought up to the model's states whenever the loop is idle.
#include <functional>
#include <string>
#include <vector>

#include "realisation.h"

namespace plat::wx::detail {

class RebuiltOnIdle : public Realisation {
 public:
  using Realisation::Realisation;

  void Changed(ui::WindowChange change) override;
  void Idle() override;

 protected:
  // Makes the widgets anew; the subclass's constructor calls it first.
  void Rebuild();
  // Brings a widget up to the model's state at every idle time.
  void AddSync(std::function<void()> sync) { syncs_.push_back(std::move(sync)); }

 private:
  // What the widgets are made from: a different text makes them anew.
  virtual std::string Signature() const = 0;
  // Makes the widgets and adds their syncs.
  virtual void Build() = 0;

  std::string signature_;
  std::vector<std::function<void()>> syncs_;
};

}  // namespace plat::wx::detail
