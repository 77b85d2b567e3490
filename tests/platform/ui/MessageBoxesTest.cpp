#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(MessageBoxes, RecordedMessagesAnswerQuestionsInOrderAndDefaultToNo)
{
    ui::RecordedMessages messages;
    messages.answer(true);
    ui::showMessage("eins");
    EXPECT_TRUE(ui::confirm("Frage 1?"));
    EXPECT_FALSE(ui::confirm("Frage 2?"));
    EXPECT_EQ(messages.shown, QStringList({"eins", "Frage 1?", "Frage 2?"}));
    EXPECT_EQ(messages.questions, QStringList({"Frage 1?", "Frage 2?"}));
}

TEST(MessageBoxes, AnExceptionInAHandlerIsShownOnceAndTheProgramGoesOn)
{
    ui::RecordedMessages messages;
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("Speichern fehlgeschlagen: ä"); });
    EXPECT_FALSE(ui::guarded([&] { button.click(); }));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Speichern fehlgeschlagen: ä")});
}
