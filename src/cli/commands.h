/*
 * Declares the handlers that cli.cpp's table maps to subcommand names; each gets the arguments
 * after its name and the console, and returns the exit status to end with.
 */
#pragma once

#include "cli.h"

// The subcommands; each takes its arguments after the subcommand's name.
namespace kz::cli {

int portsCommand(const QStringList& arguments, Console& console);
int readCommand(const QStringList& arguments, Console& console);
int writeCommand(const QStringList& arguments, Console& console);
int verifyCommand(const QStringList& arguments, Console& console);
int dumpCommand(const QStringList& arguments, Console& console);
int diffCommand(const QStringList& arguments, Console& console);
// The only subcommand run under a QGuiApplication, as needsGuiApplication chooses.
int reportCommand(const QStringList& arguments, Console& console);
int programCommand(const QStringList& arguments, Console& console);
int historyCommand(const QStringList& arguments, Console& console);
int statsCommand(const QStringList& arguments, Console& console);
int recordsCommand(const QStringList& arguments, Console& console);
int exportCommand(const QStringList& arguments, Console& console);
int importCommand(const QStringList& arguments, Console& console);
int setCommand(const QStringList& arguments, Console& console);
int serveCommand(const QStringList& arguments, Console& console);

} // namespace kz::cli
