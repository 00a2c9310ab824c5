#pragma once
// The seven kinds of file the open and save dialogs deal with. Each record
// keeps every field exactly as the program has always declared it (the PDF
// type code keeps its trailing blank, the SVG one has three letters); the
// dialogs are filtered by a type's extensions through NameFilter().
//
// On Linux the desktop learns about the model file from install-time files
// (a shared-mime-info package and a .desktop entry, see src/app/install);
// registering a type here only marks it as offered to the dialogs.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace qd {

struct FileType {
  std::string name;
  std::string extensions;  // each with its leading ".", separated by ";"
  std::string macType;
  std::string macCreator;
  std::string mimeType;    // empty for all seven
  bool imported = true;
  std::string conformsTo;  // empty for all seven
  std::string uti;         // empty where the type has none
  bool registered = false;

  // "*.qndl" for ".qndl", in the order of the extensions field.
  std::vector<QString> Patterns() const;
  // The dialog filter: the type's name, then its patterns in parentheses,
  // e.g. "Quendalor/binary (*.qndl)".
  QString NameFilter() const;
};

class FileTypes1 {
 public:
  // Makes and registers the seven types, once; later calls change nothing.
  static void Initialize();

  // Each accessor returns its type, or nullptr before Initialize().
  static const FileType* Text();
  static const FileType* Pdf();
  static const FileType* QuendalorBinary();
  static const FileType* ImageXPict();
  static const FileType* ImagePict();
  static const FileType* Png();
  static const FileType* ImageSvg();

  // All seven in the order they were made; empty before Initialize().
  static const std::vector<const FileType*>& AllFileTypes();

  // The type of a name ("Quendalor/binary"), compared ignoring case; nullptr
  // when none has it.
  static const FileType* Named(std::string_view name);
  // The dialog filter of the type of that name; empty when none has it.
  static QString NameFilterFor(std::string_view name);
};

}  // namespace qd
