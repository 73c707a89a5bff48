/*
 * Checks clipboard and drop data before the base edit sees it: data with no formats is neither
 * offered as insertable nor inserted.
 */
#include "PlainTextEdit.h"

#include <QMimeData>

namespace fw {

bool CPlainTextEdit::HasData(const QMimeData* source) {
    return source && !source->formats().isEmpty();
}

bool CPlainTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return HasData(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void CPlainTextEdit::insertFromMimeData(const QMimeData* source) {
    if (HasData(source))
        QPlainTextEdit::insertFromMimeData(source);
}

} // namespace fw
