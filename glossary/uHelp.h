#pragma once
// "Help": the help texts (T_HELP), kept like the glossary in a window of the same kind. The
// program does not offer it yet; it is created and follows the skin.

#include "glossary/uGlossar.h"

class TfrmHelp : public TfrmGlossar {
public:
    explicit TfrmHelp(QWidget *parent = nullptr);
};
