#pragma once
// A plug-in of the tests that tells through its name how often it was
// loaded and which command it saw last.
#include <string>
#include <utility>

#include "frame/tq_plugin_manager.h"

class RecordingPlugin : public CTqPluginBase {
public:
    explicit RecordingPlugin(std::string name) : m_name(std::move(name)) {}

    std::string getName() override {
        return m_name + " load=" + std::to_string(m_loads) + " command=" + std::to_string(m_command);
    }
    bool load() override {
        ++m_loads;
        return true;
    }
    void onCommand(unsigned int id) override { m_command = id; }

private:
    std::string m_name;
    int m_loads = 0;
    unsigned int m_command = 0;
};
