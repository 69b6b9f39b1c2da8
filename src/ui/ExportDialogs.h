#pragma once
// The save dialogs of the three exports: picture, coordinates and DXF.
#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

enum class TExportKind { Picture, Coordinates, Dxf };

// ChangeFileExt of FilePaths.h for Qt's file names: FileName with its extension replaced by
// Ext (".bmp"), or Ext appended when the name has none; the folder stays.
QString ChangeFileExt(const QString& FileName, const QString& Ext);

// True for an existing file (not a folder); false for an empty name.
bool FileExists(const QString& FileName);

// The save dialog of an export, not yet shown: its title, filter and default extension, the
// loaded program's name with the export's extension proposed in the program's folder, and a
// question before an existing file is overwritten. The picture dialog shows a preview of the
// picture file under the cursor.
std::unique_ptr<QFileDialog> CreateExportDialog(QWidget* Parent, TExportKind Kind,
                                                const QString& LoadedFile);

// Shows the export's save dialog; the chosen file name, or an empty text when cancelled.
QString ExecuteExportDialog(QWidget* Parent, TExportKind Kind, const QString& LoadedFile);
