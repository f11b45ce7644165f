// A prompter for tests: records every message and chooser, and answers them from
// queues filled by the test instead of showing windows.
#pragma once

#include "platform/core/Prompter.h"

#include <deque>
#include <optional>
#include <vector>

class RecordingPrompter : public Prompter {
public:
    RecordingPrompter();
    ~RecordingPrompter() override;

    int showMessage(QWidget* owner, const MessageRequest& request) override;
    bool chooseFile(QWidget* owner, const FileChooserRequest& request, QString& path) override;
    void beep() override { ++beeps; }
    bool askTexts(QWidget* owner, const TextFieldsRequest& request, QStringList& values) override;

    // The next answers to give; without one, a box answers its first button
    // (IDOK or IDYES) and a chooser is cancelled.
    void answer(int button) { m_answers.push_back(button); }
    void choose(const QString& path) { m_choices.push_back(path); }
    void choose(const CString& path) { m_choices.push_back(path.toQString()); }
    void cancelChooser() { m_choices.push_back(std::nullopt); }
    // The next texts to confirm; without one, the texts are confirmed as filled in.
    void answerTexts(const QStringList& values) { m_texts.push_back(values); }
    void declineTexts() { m_texts.push_back(std::nullopt); }

    // Called while a message box is "open", e.g. to look at the form meanwhile.
    std::function<void(const MessageRequest&)> onMessage;

    std::vector<MessageRequest> messages;
    std::vector<FileChooserRequest> choosers;
    std::vector<TextFieldsRequest> textRequests;
    int beeps = 0;

    // The texts of the recorded messages, for compact assertions.
    std::vector<CString> texts() const;

private:
    Prompter* m_previous;
    std::deque<int> m_answers;
    std::deque<std::optional<QString>> m_choices;
    std::deque<std::optional<QStringList>> m_texts;
};
