/*
 * Supports digit entry in date boxes that follow a fixed pattern. SegueMolde checks whether a text
 * still fits the pattern. DigitarData writes one typed digit into the next digit slot at or after
 * the cursor and returns the new text with the position after that digit.
 */
#include "views/template/TCaixaData.h"

#include <algorithm>

namespace tervalis::views {

bool SegueMolde(const QString& aTexto, const QString& aMolde)
{
    if (aTexto.size() != aMolde.size())
        return false;
    for (qsizetype i = 0; i < aTexto.size(); ++i) {
        const bool digito = aMolde.at(i).isDigit();
        // Digit slots accept a digit or '_', and every other character must match exactly: "1_/__"
        // fits the pattern "00/00".
        if (digito ? !(aTexto.at(i).isDigit() || aTexto.at(i) == u'_') : aTexto.at(i) != aMolde.at(i))
            return false;
    }
    return true;
}

TDigitacaoData DigitarData(const QString& aTexto, const QString& aMolde, int aPosicao, QChar aDigito)
{
    TDigitacaoData d{aTexto, aPosicao};
    // A blank box (or one whose text is no longer the pattern) starts from the empty pattern.
    if (!SegueMolde(d.Texto, aMolde)) {
        d.Texto = aMolde;
        for (QChar& c : d.Texto)
            if (c.isDigit())
                c = u'_';
        // A reset text starts filling from its first slot.
        aPosicao = 0;
    }
    const auto tamanho = static_cast<int>(d.Texto.size());
    int p = std::clamp(aPosicao, 0, tamanho);
    // Separators are skipped; for pattern "00/00" and cursor 2, the digit lands at 3 and Proxima
    // becomes 4.
    while (p < tamanho && !aMolde.at(p).isDigit())
        ++p;
    // Past the last slot the text is left unchanged and the cursor goes to the end.
    if (p >= tamanho) {
        d.Proxima = tamanho;
        return d;
    }
    d.Texto[p] = aDigito;
    int proxima = p + 1;
    while (proxima < tamanho && !aMolde.at(proxima).isDigit())
        ++proxima;
    d.Proxima = proxima;
    return d;
}

} // namespace tervalis::views
