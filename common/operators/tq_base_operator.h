#pragma once
// A plain operator of the library's interface that tells the user the view
// is ready again when it goes away.
#include "platform/scene/view/base_operator.h"

class HTqBaseOperator : public plat::scene::HBaseOperator {
public:
    HTqBaseOperator(plat::scene::HBaseView* view, int doRepeat, int doCapture);
    ~HTqBaseOperator() override;
};
