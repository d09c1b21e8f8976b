#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A window that is made the first time something asks for it and kept after:
// most of the program's windows are never opened in a session, and each one
// made at start holds its widgets, fonts and pictures for nothing. Copies
// share the one window. An empty one (no maker) stands for a window the
// program does not have; its get() is null.
template <class Window> class WindowOnDemand {
public:
    using Make = std::function<Window *()>;
    using SetUp = std::function<void(Window &)>;

    WindowOnDemand() = default;
    explicit WindowOnDemand(Make make)
        : m_state(std::make_shared<State>())
    {
        m_state->make = std::move(make);
    }

    // Whether the program has this window, made or not.
    explicit operator bool() const { return m_state != nullptr; }
    bool made() const { return m_state && m_state->made; }

    // The window, made now if it was not. Null when the program has no such
    // window, or once its owner has destroyed it.
    Window *get() const
    {
        if (!m_state)
            return nullptr;
        if (!m_state->made) {
            m_state->made = true;
            m_state->window = m_state->make();
            const std::vector<SetUp> setUps = std::exchange(m_state->setUps, {});
            for (const SetUp &setUp : setUps) {
                if (m_state->window)
                    setUp(*m_state->window);
            }
        }
        return m_state->window;
    }
    Window *operator->() const { return get(); }

    // Runs setUp on the window as soon as it is made, at once if it is:
    // what the window must know without being made for it.
    void whenMade(SetUp setUp) const
    {
        if (!m_state)
            return;
        if (!m_state->made)
            m_state->setUps.push_back(std::move(setUp));
        else if (m_state->window)
            setUp(*m_state->window);
    }

private:
    struct State {
        Make make;
        bool made = false;
        QPointer<Window> window;
        std::vector<SetUp> setUps;
    };
    std::shared_ptr<State> m_state;
};
