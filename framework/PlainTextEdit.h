#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace fw {

// The multi-line edit of every dialog. A paste of a clipboard that holds no
// data inserts nothing: the Qt release we build on dies inside its own paste
// when the clipboard offers an empty set of formats (as an X clipboard does
// right after login), and the user would lose the unsaved document.
class CPlainTextEdit : public QPlainTextEdit {
public:
    explicit CPlainTextEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

    // Whether the data holds anything to insert at all.
    static bool HasData(const QMimeData* source);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace fw
