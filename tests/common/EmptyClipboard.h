#pragma once

// The clipboard as a paste may find it with nothing on it: emptied, or (as
// an X clipboard right after login) offering data with no formats at all.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tvtest {

enum class EmptyClipboard { Cleared, NoFormats };

inline constexpr EmptyClipboard kEmptyClipboards[] = {EmptyClipboard::Cleared,
                                                      EmptyClipboard::NoFormats};

inline const char* NameOf(EmptyClipboard how) {
    return how == EmptyClipboard::NoFormats ? "no formats" : "cleared";
}

// Leaves the clipboard empty in the way given.
inline void EmptyTheClipboard(EmptyClipboard how) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (how == EmptyClipboard::NoFormats)
        clipboard->setMimeData(new QMimeData);
}

} // namespace tvtest
