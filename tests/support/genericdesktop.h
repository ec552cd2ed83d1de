#pragma once

#include <QByteArray>
#include <QList>

#include <optional>
#include <utility>

// A desktop of no kind that the xdg helpers know, with no display: xdg-open
// and xdg-email hand an address to $BROWSER or find nothing to open it with.
class GenericDesktop
{
public:
    explicit GenericDesktop(const QByteArray &browser)
    {
        set("XDG_CURRENT_DESKTOP", "X-Generic");
        set("BROWSER", browser);
        set("DISPLAY", {});
        set("WAYLAND_DISPLAY", {});
    }

    ~GenericDesktop()
    {
        for (const auto &[name, value] : std::as_const(m_saved)) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

private:
    // An empty value unsets the variable.
    void set(const char *name, const QByteArray &value)
    {
        m_saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QList<std::pair<const char *, std::optional<QByteArray>>> m_saved;
};
