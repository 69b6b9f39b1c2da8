#pragma once
// Captions of the recent-file items a TmoxMruHandler put in a menu, in menu order (a
// separator as "-").
#include "moxMruHandler.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

inline QStringList MruCaptions(const QMenu& Menu) {
    QStringList Out;
    for (auto* A : Menu.actions())
        if (qobject_cast<TmoxMruMenuItem*>(A))
            Out << (A->isSeparator() ? QStringLiteral("-") : A->text());
    return Out;
}
