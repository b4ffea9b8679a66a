#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

/**
 * The introduction's pages: which one shows, and which of Back, Skip, Next and "Get started" it
 * offers. Left and Right move like Back and Next, but never finish the introduction.
 */
class OnboardingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int pageCount READ pageCount WRITE setPageCount NOTIFY changed)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY changed)
    Q_PROPERTY(bool lastPage READ lastPage NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool showSkip READ showSkip NOTIFY changed)

  public:
    enum Step { Stay, Moved, Finish };
    Q_ENUM(Step)

    explicit OnboardingModel(QObject *parent = nullptr);

    int pageCount() const { return m_pageCount; }
    void setPageCount(int count);
    int currentIndex() const { return m_index; }
    /** The page shown (a swipe sets it); kept inside the pages. */
    void setCurrentIndex(int index);
    bool lastPage() const { return m_index == m_pageCount - 1; }
    bool canGoBack() const { return m_index > 0; }
    /** "Skip" makes no sense where "Get started" finishes anyway. */
    bool showSkip() const { return !lastPage(); }

    /** "Next" / "Get started": the following page, or the end on the last page. */
    Q_INVOKABLE OnboardingModel::Step next();
    /** "Back": the page before, from the second page on. */
    Q_INVOKABLE OnboardingModel::Step back();
    /** A key pressed on the introduction (Qt::Key): Left and Right move; nothing else is handled. */
    Q_INVOKABLE OnboardingModel::Step key(int key);

  Q_SIGNALS:
    void changed();

  private:
    int m_pageCount = 4;
    int m_index = 0;
};
