#pragma once

#include <QString>

#include <cstdint>

namespace corvane {

// One module of a unified scan as one line of text. Equal when the case and the text are.
class SmartScanModuleState {
public:
    enum class Case : std::uint8_t {
        scanning, // at work; the text says what it is doing
        complete, // finished; the text is its closing line
        unavailable, // does not run in this scan; the text says why or where to go instead
        waiting, // not begun; no text
    };

    SmartScanModuleState() = default; // waiting

    static SmartScanModuleState scanning(QString text) { return {Case::scanning, std::move(text)}; }
    static SmartScanModuleState complete(QString text) { return {Case::complete, std::move(text)}; }
    static SmartScanModuleState unavailable(QString text) { return {Case::unavailable, std::move(text)}; }
    static SmartScanModuleState waiting() { return {}; }

    Case current() const { return case_; }
    const QString& text() const { return text_; } // empty while waiting

    bool operator==(const SmartScanModuleState&) const = default;

private:
    SmartScanModuleState(Case moduleCase, QString text)
        : case_(moduleCase)
        , text_(std::move(text))
    {
    }

    Case case_ = Case::waiting;
    QString text_;
};

} // namespace corvane
