#pragma once

#include <QString>

#include <utility>
#include <variant>

// Why an operation failed: a text that names the file or object and the reason.
struct Failure
{
    QString text;
};

// An operation's outcome: a value, or a failure whose text the handler that
// started the command shows.
template<typename T>
class Result
{
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Failure failure) : m_state(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    const T &value() const { return std::get<T>(m_state); }
    T &value() { return std::get<T>(m_state); }
    const T &operator*() const { return value(); }
    T &operator*() { return value(); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }

    // Empty when the operation succeeded.
    QString error() const { return ok() ? QString() : std::get<Failure>(m_state).text; }

private:
    std::variant<T, Failure> m_state;
};

// The outcome of an operation that has no value to give back.
template<>
class Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_error(std::move(failure.text)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    QString error() const { return m_error; }

private:
    QString m_error;
    bool m_failed = false;
};

using Status = Result<void>;
