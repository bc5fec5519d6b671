#pragma once

#include <QHash>
#include <QIcon>
#include <QStringList>
#include <QStyledItemDelegate>

namespace tervalis::views {

// Draws each record of a list as a card of text lines Text1, Text2, … taken from named fields of
// the row (the first line emphasised), with an optional icon chosen by one field's value. Reads
// the DataSetModel's field roles; keeps no copy of the data.
//
// A line is a field name ("DESCRICAO") or a pattern with fields in braces ("Código: {CODIGO}").
class TLinkListViewPadrao final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TLinkListViewPadrao(QObject* aParent = nullptr);

    void Linhas(const QStringList& aLinhas) { FLinhas = aLinhas; }
    const QStringList& Linhas() const { return FLinhas; }
    // The icon shown for each value of aCampo; values not listed show aPadrao (none when null).
    void IconePorValor(const QString& aCampo, const QHash<QString, QIcon>& aIcones,
                       const QIcon& aPadrao = QIcon());

    // The texts of the lines for one row, as drawn.
    QStringList Textos(const QModelIndex& aIndex) const;
    QIcon Icone(const QModelIndex& aIndex) const;

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override;

private:
    QString valor(const QModelIndex& aIndex, const QString& aCampo) const;

    QStringList FLinhas;
    QString FCampoIcone;
    QHash<QString, QIcon> FIcones;
    QIcon FIconePadrao;
};

} // namespace tervalis::views
