/*
 * Keeps a second operator beside the kit's own and passes camera changes on to the active
 * document. The view owns that operator, while the event manager holds only a registration for it.
 * Each operator is therefore unregistered before it is deleted, both on replacement and in the
 * destructor.
 */
#include "frame/tq_base_view.h"

#include "frame/document.h"
#include "frame/tq_application.h"
#include "platform/scene/view/base_operator.h"

namespace scene = plat::scene;

namespace {
constexpr int kProgramOperatorPriority = 5;
}

HTqBaseView::HTqBaseView(scene::HBaseModel* model, const char* alias, const char* driverType,
                         const char* instanceName, void* windowHandle, void* colormap, void* clipOverride,
                         void* windowHandle2, const char* driverPath)
    : HBaseView(model, alias, driverType, instanceName, windowHandle, colormap, clipOverride, windowHandle2,
                driverPath) {}

// Done here, while the base view and its event manager still exist.
HTqBaseView::~HTqBaseView() { SetTqOperator(nullptr); }

void HTqBaseView::CameraPositionChanged(bool emitMessage, bool smoothTransition) {
    HBaseView::CameraPositionChanged(emitMessage, smoothTransition);
    CTqApplication* app = CTqApplication::getApp();
    // The camera can change before the application root or a document is there; only the kit's
    // report is made then.
    if (app != nullptr && app->getActiveDocument() != nullptr) app->getActiveDocument()->UpdateCoordinate();
}

void HTqBaseView::SetTqOperator(HBaseOperator* op) {
    // Deleting the held operator first would leave `op` dangling.
    if (op != nullptr && op == m_pTqOperator.get()) return;
    if (m_pTqOperator) {
        GetEventManager()->UnRegisterHandler(m_pTqOperator.get(), scene::HMouseListener::GetType());
        m_pTqOperator.reset();
    }
    if (op) GetEventManager()->RegisterHandler(op, scene::HMouseListener::GetType(), kProgramOperatorPriority);
    m_pTqOperator.reset(op);
}
