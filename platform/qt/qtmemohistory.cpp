#include "qtmemohistory.h"

namespace {

bool OnOneLine(const QString &text)
{
    return !text.contains(QChar::ParagraphSeparator) && !text.contains(QLatin1Char('\n'));
}

} // namespace

void QtMemoHistory::Record(int at, QString removed, QString added, bool typing)
{
    for (const Step &step : m_redo)
        m_size -= SizeOf(step);
    m_redo.clear();
    const qsizetype size = removed.size() + added.size();
    // Counted before the edit is made: the steps before it go so that it fits.
    if (size > Budget) {
        Clear();
        return;
    }
    typing = typing && removed.isEmpty() && OnOneLine(added);
    if (typing && m_typing && !m_undo.empty()
        && m_undo.back().At + m_undo.back().Added.size() == at) {
        while (m_size + size > Budget && m_undo.size() > 1) {
            m_size -= SizeOf(m_undo.front());
            m_undo.pop_front();
        }
        m_undo.back().Added += added;
        m_size += size;
        return;
    }
    while (m_size + size > Budget && !m_undo.empty()) {
        m_size -= SizeOf(m_undo.front());
        m_undo.pop_front();
    }
    m_undo.push_back({at, std::move(removed), std::move(added)});
    m_size += size;
    m_typing = typing;
}

void QtMemoHistory::Undone()
{
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    m_typing = false;
}

void QtMemoHistory::Redone()
{
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    m_typing = false;
}

void QtMemoHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
    m_size = 0;
    m_typing = false;
}
