#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <type_traits>

class TKorBaseEntityInfo;

enum class TEntityMemberType { Integer, LargeInt, Double, Boolean, DateTime, String, Bytes, Variant };

// One column member of an entity class: its name (the table column's name), its type and how
// to read and write it on an object of the class.
class TEntityMember
{
public:
    QString Name;
    TEntityMemberType Type = TEntityMemberType::Variant;
    std::function<QVariant(const TKorBaseEntityInfo *)> Get;
    std::function<void(TKorBaseEntityInfo *, const QVariant &)> SetRaw;

    // Sets the member from a value converted to its type: NULL gives 0, 0.0, false or
    // date-time 0 for numbers, Booleans and date-times, empty text for texts.
    void Set(TKorBaseEntityInfo *AObject, const QVariant &AValue) const { SetRaw(AObject, Convert(Type, AValue)); }
    // The member's empty value (0, empty text, false, date-time 0).
    QVariant EmptyValue() const { return Convert(Type, QVariant()); }

    static QVariant Convert(TEntityMemberType AType, const QVariant &AValue);

    template <class C, class T> static TEntityMember Make(const QString &AName, T C::*AMember)
    {
        TEntityMember m;
        m.Name = AName;
        m.Type = TypeOf<T>();
        m.Get = [AMember](
                    const TKorBaseEntityInfo *o) { return QVariant::fromValue(static_cast<const C *>(o)->*AMember); };
        m.SetRaw = [AMember](TKorBaseEntityInfo *o, const QVariant &v) {
            if constexpr (std::is_same_v<T, QVariant>)
                static_cast<C *>(o)->*AMember = v;
            else
                static_cast<C *>(o)->*AMember = v.value<T>();
        };
        return m;
    }

private:
    template <class T> static constexpr TEntityMemberType TypeOf()
    {
        if constexpr (std::is_same_v<T, bool>)
            return TEntityMemberType::Boolean;
        else if constexpr (std::is_same_v<T, qint32>)
            return TEntityMemberType::Integer;
        else if constexpr (std::is_same_v<T, qint64>)
            return TEntityMemberType::LargeInt;
        else if constexpr (std::is_same_v<T, double>)
            return TEntityMemberType::Double;
        else if constexpr (std::is_same_v<T, QDateTime>)
            return TEntityMemberType::DateTime;
        else if constexpr (std::is_same_v<T, QString>)
            return TEntityMemberType::String;
        else if constexpr (std::is_same_v<T, QByteArray>)
            return TEntityMemberType::Bytes;
        else {
            static_assert(std::is_same_v<T, QVariant>, "unsupported entity member type");
            return TEntityMemberType::Variant;
        }
    }
};

// The description of one record class: its name, its parent's description and the column
// members it declares, in declaration order.
class TEntityClassInfo
{
public:
    TEntityClassInfo(
        const QString &AClassName, const TEntityClassInfo *AParent, std::initializer_list<TEntityMember> AMembers = {});

    const QString &ClassName() const { return FClassName; }
    const TEntityClassInfo *Parent() const { return FParent; }
    // The members of the ancestors first, then the class's own.
    const QList<TEntityMember> &Members() const { return FAllMembers; }
    const TEntityMember *FindMember(const QString &AName) const;
    // Whether the name starts with "TEntity_", "TEntityInfo_", "T_Entity_" or "T_EntityInfo_".
    static bool HasEntityPrefix(const QString &AClassName);
    // This class or the nearest ancestor with an entity prefix, or none.
    const TEntityClassInfo *EntityClass() const;

private:
    QString FClassName;
    const TEntityClassInfo *FParent;
    QList<TEntityMember> FAllMembers;
};

// In a record class: declares its description. The members are listed once, in the .cpp file:
//   KOR_ENTITY_DEFINE(TEntity_Group, TMyEntityInfo, KOR_MEMBER(GroupID), KOR_MEMBER(GroupName))
#define KOR_ENTITY_CLASS(AClass)                                                                                       \
public:                                                                                                                \
    using ThisEntityClass = AClass;                                                                                    \
    static const TEntityClassInfo &StaticClassInfo();                                                                  \
    const TEntityClassInfo *ClassInfo() const override                                                                 \
    {                                                                                                                  \
        return &StaticClassInfo();                                                                                     \
    }

#define KOR_MEMBER(AName) TEntityMember::Make(QStringLiteral(#AName), &ThisEntityClass::AName)

#define KOR_ENTITY_DEFINE(AClass, AParent, ...)                                                                        \
    const TEntityClassInfo &AClass::StaticClassInfo()                                                                  \
    {                                                                                                                  \
        static const TEntityClassInfo info(QStringLiteral(#AClass), &AParent::StaticClassInfo(), { __VA_ARGS__ });     \
        return info;                                                                                                   \
    }
