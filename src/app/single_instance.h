#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace quorvel {

/**
 * One running application per user. The first start holds a lock file and listens on a local
 * socket, both in the user's private runtime folder; a later start finds the lock taken, hands
 * its arguments to the running one over the socket and ends. Only the holder of the lock opens
 * the keychain, so two processes never race for it.
 */
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        /** This process is the one instance; forwarded arguments arrive through `argumentsReceived`. */
        Primary,
        /** The running instance took the arguments; this process should end. */
        Forwarded,
        /** Another instance holds the lock but did not take the arguments. */
        Unreachable,
        /** No lock or socket could be made here; the process runs on its own. */
        Unavailable,
    };

    /** `directory` holds the lock file and the socket (the user's runtime folder by default). */
    explicit SingleInstance(QString directory = defaultDirectory(), QObject *parent = nullptr);
    ~SingleInstance() override;

    /** The user's private runtime folder ($XDG_RUNTIME_DIR). */
    static QString defaultDirectory();
    QString socketPath() const;

    /**
     * Becomes the instance, or hands `arguments` to the running one and waits (at most a few
     * seconds) until it has taken them.
     */
    Role claim(const QStringList &arguments);

    /** The largest message a running instance reads; a longer one is dropped. */
    static constexpr qint64 kMaxMessageBytes = 1 << 20;

Q_SIGNALS:
    /** Another start handed over its arguments (outside input: check before use). */
    void argumentsReceived(const QStringList &arguments);

private:
    bool forward(const QStringList &arguments);
    void readMessage(QLocalSocket *socket);

    QString m_directory;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace quorvel
