/*
 * Sets the ready text as the status tip when an operator is destroyed, provided the application
 * and its status manager exist.
 */
#include "operators/tq_base_operator.h"

#include "frame/tq_application.h"
#include "frame/tq_status_manager.h"

HTqBaseOperator::HTqBaseOperator(plat::scene::HBaseView* view, int doRepeat, int doCapture)
    : HBaseOperator(view, doRepeat, doCapture) {}

HTqBaseOperator::~HTqBaseOperator() {
    CTqApplication* app = CTqApplication::getApp();
    if (CTqStatusManager* status = app ? app->getStatusManager() : nullptr) status->setStatusTips("Vexlo准备就绪");
}
