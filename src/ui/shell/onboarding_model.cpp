/*
 * Keeps the shown page inside the page range and tells QML how each move ended. Buttons and keys
 * go through next() and back(), which move by setCurrentIndex(), so a real move emits changed()
 * once and a repeated index emits nothing.
 */
#include "ui/shell/onboarding_model.h"

#include <algorithm>

OnboardingModel::OnboardingModel(QObject *parent) : QObject(parent) {}

void OnboardingModel::setPageCount(int count) {
    // At least one page, so the upper bound of the clamp in setCurrentIndex() cannot fall below 0.
    count = std::max(1, count);
    if (count == m_pageCount)
        return;
    m_pageCount = count;
    // Going from 4 pages to 2 while index 3 shows moves it to index 1.
    m_index = std::min(m_index, m_pageCount - 1);
    Q_EMIT changed();
}

void OnboardingModel::setCurrentIndex(int index) {
    index = std::clamp(index, 0, m_pageCount - 1);
    if (index == m_index)
        return;
    m_index = index;
    Q_EMIT changed();
}

OnboardingModel::Step OnboardingModel::next() {
    if (lastPage())
        return Finish;
    setCurrentIndex(m_index + 1);
    return Moved;
}

OnboardingModel::Step OnboardingModel::back() {
    if (!canGoBack())
        return Stay;
    setCurrentIndex(m_index - 1);
    return Moved;
}

OnboardingModel::Step OnboardingModel::key(int key) {
    switch (key) {
    case Qt::Key_Left:
        return back();
    case Qt::Key_Right:
        return lastPage() ? Stay : next();
    default:
        return Stay;
    }
}
