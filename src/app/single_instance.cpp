/*
 * Decides whether this process becomes the running instance or passes its arguments to one that
 * already runs. claim() tries the lock file: the winner replaces the socket and listens, a loser
 * goes through forward(), which sends one framed message and waits for a one-byte answer. On the
 * listening side readMessage() collects the bytes of a connection until the frame is complete,
 * answers, and then emits argumentsReceived. Both sides rely on the layout made by frame(): a
 * four-byte big-endian length, then a QDataStream payload that starts with kMagic.
 */
#include "app/single_instance.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

Q_LOGGING_CATEGORY(lcInstance, "quorvel.instance")

namespace quorvel {

namespace {

constexpr quint32 kMagic = 0x51525631; // "QRV1"
constexpr int kForwardTimeoutMs = 5000;
constexpr char kAccepted = '\x01';

QByteArray frame(const QStringList &arguments) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // Pinned to the version readMessage() sets, so both ends agree on the encoding. The length
    // sent in front counts the payload only: an empty list gives 8 bytes (magic and element
    // count), so 12 bytes travel in all.
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << arguments;
    QByteArray message(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(payload.size()), message.data());
    return message + payload;
}

} // namespace

SingleInstance::SingleInstance(QString directory, QObject *parent)
    : QObject(parent), m_directory(std::move(directory)) {}

SingleInstance::~SingleInstance() {
    if (m_server)
        m_server->close();
}

QString SingleInstance::defaultDirectory() {
    // Qt makes sure the folder exists, belongs to the user and is private (0700).
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::socketPath() const { return QDir(m_directory).filePath(QStringLiteral("quorvel.socket")); }

SingleInstance::Role SingleInstance::claim(const QStringList &arguments) {
    if (m_directory.isEmpty() || !QDir().mkpath(m_directory))
        return Role::Unavailable;
    m_lock = std::make_unique<QLockFile>(QDir(m_directory).filePath(QStringLiteral("quorvel.lock")));
    // The instance holds the lock for as long as it runs; only a lock whose process is gone is stale.
    m_lock->setStaleLockTime(0);
    // One attempt without waiting. The old socket may be removed only once the lock is held, or a
    // second start would delete the socket of a live instance.
    if (m_lock->tryLock(0)) {
        // A socket left behind by an instance that crashed is ours to replace.
        QLocalServer::removeServer(socketPath());
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        if (!m_server->listen(socketPath())) {
            // The lock alone makes this process the primary one. It still runs without a socket,
            // but later starts cannot hand anything over.
            qCWarning(lcInstance) << "cannot listen for further starts:" << m_server->errorString();
            return Role::Primary;
        }
        QObject::connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = m_server->nextPendingConnection()) {
                QObject::connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
                QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                // Bytes may have arrived before readyRead was connected, and the signal is not
                // repeated for them.
                readMessage(socket);
            }
        });
        return Role::Primary;
    }
    // LockFailedError means that another process holds the lock; other errors, such as a folder
    // without write permission, mean that none can be made here.
    if (m_lock->error() != QLockFile::LockFailedError) {
        qCWarning(lcInstance) << "cannot make the instance lock in" << m_directory;
        m_lock.reset();
        return Role::Unavailable;
    }
    m_lock.reset();
    return forward(arguments) ? Role::Forwarded : Role::Unreachable;
}

bool SingleInstance::forward(const QStringList &arguments) {
    // The running instance may have taken the lock a moment ago and not listen yet.
    const QDeadlineTimer deadline(kForwardTimeoutMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 1))))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    socket.write(frame(arguments));
    if (!socket.waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 1))))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1))))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kAccepted;
}

// Runs once or several times per message, since a stream delivers bytes in arbitrary portions. The
// unfinished part is kept as a property of the socket, so connections do not mix.
void SingleInstance::readMessage(QLocalSocket *socket) {
    QByteArray buffer = socket->property("quorvelBuffer").toByteArray() + socket->readAll();
    if (buffer.size() < 4) {
        socket->setProperty("quorvelBuffer", buffer);
        return;
    }
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    // Checked before waiting for the rest, so a huge announced length is not collected first. It
    // also keeps 4 + length below from overflowing.
    if (length > kMaxMessageBytes) {
        qCWarning(lcInstance) << "dropped an oversized message from another start";
        socket->setProperty("quorvelBuffer", QByteArray());
        socket->abort();
        return;
    }
    if (buffer.size() < qsizetype(4 + length)) {
        socket->setProperty("quorvelBuffer", buffer);
        return;
    }
    // Emptied before decoding, so a further readyRead does not deliver the same message twice.
    socket->setProperty("quorvelBuffer", QByteArray());
    QDataStream in(buffer.mid(4, length));
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    QStringList arguments;
    in >> magic >> arguments;
    if (in.status() != QDataStream::Ok || magic != kMagic) {
        qCWarning(lcInstance) << "dropped an unreadable message from another start";
        socket->abort();
        return;
    }
    // Answered before the signal is emitted, so slow work in a connected slot does not run the
    // sender into its timeout. disconnectFromServer() still sends pending bytes, where abort()
    // would discard them.
    socket->putChar(kAccepted);
    socket->flush();
    socket->disconnectFromServer();
    qCDebug(lcInstance) << "another start handed over" << arguments.size() << "argument(s)";
    Q_EMIT argumentsReceived(arguments);
}

} // namespace quorvel
