#include <QTest>
class TestProtocolClient : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestProtocolClient)
#include "test_protocol_client.moc"
