#pragma once

#include "form/Questionnaire.h"

#include <QWidget>

// The questionnaire built as the window builds its page area, without the window: the window's
// font on the host and as the application's font, as start-up sets it, the notebooks made by
// setUp() and filling the host at their designed size.
class QuestionnaireHost : public QWidget, public Questionnaire
{
public:
    explicit QuestionnaireHost(QWidget *parent = nullptr);
};
