#include "app/cli/CliCommand.h"

namespace {
std::map<QString, const CliCommand *> &registry()
{
    static std::map<QString, const CliCommand *> commands;
    return commands;
}
}

CliCommand::CliCommand(const char *name, const char *usage, const char *summary, Run run)
    : name(name), usage(usage), summary(summary), run(std::move(run))
{
    registry()[QString::fromLatin1(name)] = this;
}

const std::map<QString, const CliCommand *> &CliCommand::all()
{
    return registry();
}
