#pragma once
// File-dialog filters of the program's file kinds.

#include <QCoreApplication>
#include <QString>

namespace pelko {

inline QString DrawsFileFilter() {
    return QCoreApplication::translate("pelko::TFileFilters", "Файлы тиражей (*.csv)");
}
inline QString CombsFileFilter() {
    return QCoreApplication::translate("pelko::TFileFilters", "Файлы комбинаций (*.lcv)");
}

} // namespace pelko
