// The model and result loading commands hand over to the graphical program.
#include <gtest/gtest.h>

#include "frame/document.h"
#include "frame/load_commands.h"
#include "frame/tests/services_sandbox.h"
#include "frame/tq_application.h"
#include "frame/tq_common_listener.h"

namespace {

class RecordingListener : public CTqCommonListener {
public:
    bool OpenFile(TIRNFileType type) override {
        opened.push_back(type);
        return true;
    }
    std::vector<TIRNFileType> opened;
};

TEST(LoadCommands, ModelAndResultFilesOpenThroughTheListener) {
    services_test::Sandbox sandbox;
    CTqApplication app;
    RecordingListener listener;
    app.setListener(&listener);
    EXPECT_FALSE(CLoadModelCommand().Run(0, 0));
    EXPECT_FALSE(CReadResultCommand().Run(0, 0));
    EXPECT_FALSE(CLoadInputCommand().Run(0, 0));
    EXPECT_TRUE(listener.opened.empty());

    CTqDocument document;
    app.setActiveDocument(&document);
    EXPECT_TRUE(CLoadModelCommand().Run(0, 0));
    EXPECT_EQ(document.GetShowProp().m_showMode, MATERIAL_MODE);
    EXPECT_TRUE(CReadResultCommand().Run(0, 0));
    EXPECT_EQ(document.GetShowProp().m_showMode, NODE_MODE);
    EXPECT_EQ(listener.opened, (std::vector<TIRNFileType>{TIRN_FILE_ANSYS, TIRN_FILE_RESULT}));
    for (int type : {225, 226, 233}) EXPECT_NE(CCommandObject::FromType(type), nullptr) << type;
    app.setListener(nullptr);
}

}  // namespace
