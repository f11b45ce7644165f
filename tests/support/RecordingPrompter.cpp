/*
 * Stands in for the program's prompter while the object lives. The constructor installs it and
 * keeps the prompter it replaced, which the destructor puts back. Each request is appended to its
 * record before it is answered from the matching queue.
 */
#include "tests/support/RecordingPrompter.h"

RecordingPrompter::RecordingPrompter() : m_previous(SetPrompter(this)) {}

RecordingPrompter::~RecordingPrompter() { SetPrompter(m_previous); }

int RecordingPrompter::showMessage(QWidget*, const MessageRequest& request)
{
    messages.push_back(request);
    if (onMessage)
        onMessage(request);
    if (!m_answers.empty()) {
        const int button = m_answers.front();
        m_answers.pop_front();
        return button;
    }
    // An empty answer queue picks the box's first button, which is IDYES for a yes/no box and IDOK
    // otherwise.
    return request.buttons() == MB_YESNO ? IDYES : IDOK;
}

bool RecordingPrompter::chooseFile(QWidget*, const FileChooserRequest& request, QString& path)
{
    choosers.push_back(request);
    // A queued cancel is consumed. An empty queue also cancels, with nothing to consume.
    if (m_choices.empty() || !m_choices.front()) {
        if (!m_choices.empty())
            m_choices.pop_front();
        return false;
    }
    path = *m_choices.front();
    m_choices.pop_front();
    return true;
}

bool RecordingPrompter::askTexts(QWidget*, const TextFieldsRequest& request, QStringList& values)
{
    textRequests.push_back(request);
    // An empty queue confirms the texts exactly as the request filled them in.
    if (m_texts.empty()) {
        values = request.values;
        return true;
    }
    const std::optional<QStringList> answer = m_texts.front();
    m_texts.pop_front();
    if (!answer)
        return false;
    values = *answer;
    return true;
}

std::vector<CString> RecordingPrompter::texts() const
{
    std::vector<CString> result;
    for (const MessageRequest& m : messages)
        result.push_back(m.text);
    return result;
}
