/*
 * Keeps the state of a password input and runs its paste as a coroutine. A paste marks itself as
 * running, reads the clipboard through a replaceable reader, hands over any text by signal, sets a
 * notice and then clears the mark. Typing clears the notice.
 */
#include "ui/wifi/wifi_password_field_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include <stdexcept>

namespace {

// One reader serves all models. It is built on first use, and the returned reference lets
// setClipboardReader() assign to it.
WifiPasswordFieldModel::ClipboardReader &reader() {
    static WifiPasswordFieldModel::ClipboardReader current = WifiPasswordFieldModel::systemClipboard();
    return current;
}

} // namespace

WifiPasswordFieldModel::WifiPasswordFieldModel(QObject *parent) : QObject(parent) {}

void WifiPasswordFieldModel::setRevealed(bool revealed) {
    if (revealed == m_revealed)
        return;
    m_revealed = revealed;
    Q_EMIT revealedChanged();
}

void WifiPasswordFieldModel::setClipboardReader(ClipboardReader next) {
    // An empty function puts the system reader back, which undoes a replacement.
    reader() = next ? std::move(next) : systemClipboard();
}

WifiPasswordFieldModel::ClipboardReader WifiPasswordFieldModel::systemClipboard() {
    return []() -> QCoro::Task<std::optional<QString>> {
        QClipboard *clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
        if (!clipboard)
            throw std::runtime_error("clipboard unavailable");
        // An empty clipboard has no data at all on some platforms.
        const QMimeData *data = clipboard->mimeData();
        if (!data || !data->hasText())
            co_return std::nullopt;
        co_return data->text();
    };
}

void WifiPasswordFieldModel::paste() {
    if (m_pasting)
        return;
    setPasting(true);
    // The reader is a parameter, so the coroutine keeps its own copy even if it is replaced
    // meanwhile; a capture would go with the lambda when paste() returns. Exceptions become a
    // false flag, so the callback still runs and ends the paste.
    auto run = [](ClipboardReader read) -> QCoro::Task<std::pair<bool, std::optional<QString>>> {
        try {
            co_return std::pair<bool, std::optional<QString>>{true, co_await read()};
        } catch (...) {
            co_return std::pair<bool, std::optional<QString>>{false, std::nullopt};
        }
    };
    // The model goes with its input: a paste that ends after that changes nothing.
    QCoro::connect(run(reader()), this, [this](std::pair<bool, std::optional<QString>> result) {
        const auto &[read, text] = result;
        if (!read) {
            setNotice(tr("Could not read the clipboard. Paste the password directly into the field."));
        } else if (text && !text->isEmpty()) {
            Q_EMIT pasted(*text);
            // Set after the signal: a handler that calls edited() would otherwise clear this
            // notice.
            setNotice(tr("Password pasted. You can review it before saving."));
        } else {
            setNotice(tr("The clipboard contains no text."));
        }
        setPasting(false);
    });
}

void WifiPasswordFieldModel::edited() { setNotice(QString()); }

void WifiPasswordFieldModel::setPasting(bool pasting) {
    if (pasting == m_pasting)
        return;
    m_pasting = pasting;
    Q_EMIT pastingChanged();
}

void WifiPasswordFieldModel::setNotice(const QString &notice) {
    if (notice == m_notice)
        return;
    m_notice = notice;
    Q_EMIT noticeChanged();
}
