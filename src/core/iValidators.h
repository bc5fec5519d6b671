/*
 * Interfaces for the validators, each held through a shared_ptr alias that is declared ahead of
 * the classes so factories can name the pointer types. CheckFilds returns its own pointer so calls
 * can be chained.
 */
#pragma once

#include <QString>

#include <memory>

// QWidget is only used through a pointer, so a forward declaration is enough.
class QWidget;

namespace tervalis::core {

class iValidFilds;
class iValidCPF;
class iValidCNPJ;
class iValidCaracterEspecial;
using iValidFildsPtr = std::shared_ptr<iValidFilds>;
using iValidCPFPtr = std::shared_ptr<iValidCPF>;
using iValidCNPJPtr = std::shared_ptr<iValidCNPJ>;
using iValidCaracterEspecialPtr = std::shared_ptr<iValidCaracterEspecial>;

class iValidFilds
{
public:
    virtual ~iValidFilds() = default;
    // Refuses the first empty required direct child of aParent: dialog, focus, quiet abort.
    virtual iValidFildsPtr CheckFilds(QWidget* aParent) = 0;
};

class iValidCPF
{
public:
    virtual ~iValidCPF() = default;
    virtual bool IsValidCPF(const QString& aValue) = 0;
};

class iValidCNPJ
{
public:
    virtual ~iValidCNPJ() = default;
    virtual bool IsValidCNPJ(const QString& aCNPJ) = 0;
};

class iValidCaracterEspecial
{
public:
    virtual ~iValidCaracterEspecial() = default;
    virtual QString ChangeCaracterEspecial(const QString& aValue, bool aLimt) = 0;
};

} // namespace tervalis::core
