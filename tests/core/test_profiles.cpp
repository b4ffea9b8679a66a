#include "models/profile.h"

#include <QTest>

class TestProfiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeholder() { QCOMPARE(Profile::idFor(35), QStringLiteral("pz")); }
};

QTEST_GUILESS_MAIN(TestProfiles)
#include "test_profiles.moc"
