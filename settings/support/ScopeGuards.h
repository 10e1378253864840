// Things to be undone on every way out of a scope.
#pragma once

#include <utility>

// Runs an action at the end of the scope, unless dismissed. The action must not raise.
template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : fAction(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() {
        if (fActive) fAction();
    }

    void Dismiss() { fActive = false; }

private:
    Action fAction;
    bool fActive = true;
};

// Gives a variable a value until the end of the scope.
template <class T>
auto ScopedValue(T& variable, T value) {
    return ScopeExit([&variable, previous = std::exchange(variable, std::move(value))] { variable = previous; });
}
