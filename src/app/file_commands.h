#pragma once
// The File, Edit and Help commands of the application object: Save Model,
// Open, Import Text File, Copy and Quendalor Help. The handlers themselves are
// members of App (App::FileSaveModel_Action and so on, defined in
// file_commands.cpp); this header holds what they are made of, so that tests
// can check the pieces on their own.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "platform/shapes.h"

namespace qd {

// The manual, looked for in the folder that holds the program. Without it,
// Help says kNoManualMessage and where it looked.
inline constexpr char kManualFileName[] = "Quendalor3Manual.pdf";
inline constexpr char kNoManualMessage[] =
    "The \"Quendalor3Manual\" pdf file needs to be in the same directory as the Quendalor program "
    "to use Help!";

// The mime type under which Copy offers the plot as vector data.
inline constexpr char kSvgMimeType[] = "image/svg+xml";

// ".qndl", the extension of model files.
QString ModelFileExtension();

// The file name Save Model proposes for a window title: the title itself when
// its last five characters are ".qndl" in any letter case, else the title
// with ".qndl" appended (a title of four characters or fewer always gets it).
QString ProposedModelFileName(const QString& title);

// The filter of the model file type, for the open and the save dialog.
QString ModelFileFilter();
// The open dialog's filter of the fossil import: the text file type, then
// all files, since a desktop file dialog filters by extension alone.
QString OutlineFileFilter();

// Where the manual would be: the program's folder and kManualFileName.
QString ManualPath();

// The plot tree drawn as an SVG document of the given size (its view box in
// canvas pixels, no background).
QByteArray PlotSvg(const Shape& tree, QSize size);
// The plot tree of a canvas of the size `canvas` drawn on white into a
// picture of the given size, scaled to fill it; a null image when no picture
// of that size can be had.
QImage PlotImage(const Shape& tree, QSize canvas, QSize size);

}  // namespace qd
