#pragma once

// The home folder of a fresh account, for as long as the object lives: HOME
// names an empty temporary folder (no Documents folder, no desktop settings
// naming one), and the environment is put back afterwards.

#include "tests/common/FixtureDb.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <string>

namespace tvtest {

class FreshHome {
public:
    FreshHome() : m_home(Get("HOME")), m_config(Get("XDG_CONFIG_HOME")) {
        m_path = m_folder.Path().substr(0, m_folder.Path().size() - 1);
        qputenv("HOME", QByteArray::fromStdString(m_path));
        // The desktop's list of user folders is read from there.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_path + "/.config"));
    }
    ~FreshHome() {
        Put("HOME", m_home);
        Put("XDG_CONFIG_HOME", m_config);
    }
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;

    // Without a trailing "/".
    const std::string& Path() const { return m_path; }

private:
    static std::optional<QByteArray> Get(const char* name) {
        if (!qEnvironmentVariableIsSet(name))
            return std::nullopt;
        return qgetenv(name);
    }
    static void Put(const char* name, const std::optional<QByteArray>& value) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

    std::optional<QByteArray> m_home;
    std::optional<QByteArray> m_config;
    TempFolder m_folder;
    std::string m_path;
};

} // namespace tvtest
