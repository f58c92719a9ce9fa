#pragma once

#include <QString>

enum TAnsweState : int { asRight = 0, asWrong = 1, asSkipped = 2 };

// The base of every question of an exercise: how often it was answered and whether the
// first answer was right. The store line is the form kept in the database; descendants
// give it, the display text and the copy of an old question.
class TPsmQuestion
{
public:
    TPsmQuestion() = default;
    virtual ~TPsmQuestion() = default;

    int FInputTimes = 0;
    TAnsweState FAnswerState = asWrong;

    // The class name used in the texts of the errors below.
    virtual QString ClassName() const { return QStringLiteral("TPsmQuestion"); }

    QString StoreLine() const { return GetStoreLine(); }
    void SetStoreLineText(const QString &AValue) { SetStoreLine(AValue); }

    // The base versions raise EPsmError.
    virtual QString GetStoreLine() const;
    virtual void SetStoreLine(const QString &AValue);
    // Copies the question itself (not the answers) from another of the same class.
    virtual bool CopyFromOldQuestion(const TPsmQuestion *ASource);
    virtual QString GetOutputText_001() const;
};

// A + B = C (or A − B = C) with one of the three numbers to be found.
class TPsmQuestion_801 : public TPsmQuestion
{
public:
    int A = 0;
    int B = 0;
    QString Opt; // "+" or "-"
    int C = 0;
    QString FMissingField; // "A", "B" or "C"
    int FInputValue = 0;

    QString ClassName() const override { return QStringLiteral("TPsmQuestion_801"); }
    // The missing number; -1 when the missing field names none of the three.
    int RightAnswerValue() const;

    // "[001][A][Opt][B][C][Missing][Input][Times][State]".
    QString GetStoreLine() const override;
    // Reads only a line beginning "[001]"; an item that is no number reads as 0.
    void SetStoreLine(const QString &AValue) override;
    bool CopyFromOldQuestion(const TPsmQuestion *ASource) override;
    // "%2s %s %2s = %s" with the missing number as "[  ]".
    QString GetOutputText_001() const override;
    // The same line with the missing number as AMissingText.
    QString OutputText(const QString &AMissingText) const;
};
