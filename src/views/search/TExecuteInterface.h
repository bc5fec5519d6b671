/*
 * Declares the result holder of a search: an interface with seven text fields, each read by a
 * const getter and written by a setter that returns the holder again. TExecuteInterface implements
 * it with plain strings. The search dialog fills one holder from the picked row and passes it to a
 * TExecuteOnCloseInt callback. The caller keeps its own pointer to the holder, so it can read the
 * fields after the callback too.
 */
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace tervalis::views {

// Forward declaration so the pointer alias can be used in the interface's own setters.
class iExecuteInterface;
using iExecuteInterfacePtr = std::shared_ptr<iExecuteInterface>;

// The picked row of a search, handed to the caller's callback.
class iExecuteInterface
{
public:
    virtual ~iExecuteInterface() = default;
    virtual QString Codigo() const = 0;
    virtual QString Id() const = 0;
    virtual QString Nome() const = 0;
    virtual QString Descricao() const = 0;
    virtual QString Campo1() const = 0;
    virtual QString Campo2() const = 0;
    virtual QString Campo3() const = 0;
    // Each setter returns a pointer to the same holder so writes can be chained.
    virtual iExecuteInterfacePtr Codigo(const QString& AValue) = 0;
    virtual iExecuteInterfacePtr Id(const QString& AValue) = 0;
    virtual iExecuteInterfacePtr Nome(const QString& AValue) = 0;
    virtual iExecuteInterfacePtr Descricao(const QString& AValue) = 0;
    virtual iExecuteInterfacePtr Campo1(const QString& AValue) = 0;
    virtual iExecuteInterfacePtr Campo2(const QString& AValue) = 0;
    virtual iExecuteInterfacePtr Campo3(const QString& AValue) = 0;
};

// The callback a search calls with the filled holder.
using TExecuteOnCloseInt = std::function<void(iExecuteInterfacePtr AInterface)>;

// enable_shared_from_this needs the object to be owned by a shared_ptr. The private constructor
// leaves New as the only way to build one.
class TExecuteInterface final : public iExecuteInterface,
                                public std::enable_shared_from_this<TExecuteInterface>
{
public:
    static iExecuteInterfacePtr New();

    // Getters return copies. A field never set reads as an empty string.
    QString Codigo() const override { return FCodigo; }
    QString Id() const override { return FId; }
    QString Nome() const override { return FNome; }
    QString Descricao() const override { return FDescricao; }
    QString Campo1() const override { return FCampo1; }
    QString Campo2() const override { return FCampo2; }
    QString Campo3() const override { return FCampo3; }
    iExecuteInterfacePtr Codigo(const QString& AValue) override;
    iExecuteInterfacePtr Id(const QString& AValue) override;
    iExecuteInterfacePtr Nome(const QString& AValue) override;
    iExecuteInterfacePtr Descricao(const QString& AValue) override;
    iExecuteInterfacePtr Campo1(const QString& AValue) override;
    iExecuteInterfacePtr Campo2(const QString& AValue) override;
    iExecuteInterfacePtr Campo3(const QString& AValue) override;

private:
    TExecuteInterface() = default;

    QString FCodigo;
    QString FId;
    QString FNome;
    QString FDescricao;
    QString FCampo1;
    QString FCampo2;
    QString FCampo3;
};

} // namespace tervalis::views
