#pragma once
// The Info log's text as stretches of one character format, for the tests
// that look at its styles.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

namespace qd::test {

struct Run {
  QString text;
  QTextCharFormat format;

  bool operator==(const Run& o) const { return text == o.text && format == o.format; }
};

// The log's stretches of one format, in order. A line end shows no style of
// its own: it joins the stretch before it.
inline QList<Run> Runs(const QTextDocument& doc) {
  QList<Run> runs;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!runs.isEmpty() && runs.last().format == f.charFormat())
        runs.last().text += f.text();
      else
        runs.append({f.text(), f.charFormat()});
    }
    if (block.next().isValid() && !runs.isEmpty()) runs.last().text += u'\n';
  }
  return runs;
}

// The style of a run's header: bold, underlined, red 255, 2, 2.
inline bool IsHeaderStyle(const QTextCharFormat& f) {
  return f.fontWeight() == QFont::Bold && f.fontUnderline() && f.foreground().color() == QColor(0xFF, 0x02, 0x02);
}

}  // namespace qd::test
