/*
 * Turns argv into a CommandLine, or into one Message saying what is wrong, and writes the usage
 * text. The table kOptions drives both: the parser looks a name up there and runs the row's
 * handler, and Usage prints the rows in table order. Arguments the toolkit understands are
 * recognised first and set aside for it untouched. Texts stay Portuguese literals with %1 places
 * until Message::In or Usage passes them through a Translate function, so parsing itself needs no
 * language.
 */
#include "shell/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "core/State.h"
#include "core/Texts.h"

namespace {

// Bounds of the values the options take.
constexpr int kMaxSpeed = 1000;  // the rotation timer ticks at most once a millisecond
// The usage and error texts spell these bounds out in words, as they do the speed limit, so a
// change here must be made in those texts too.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;

// Reads a whole decimal number, nothing before or after it.
bool ReadInt(std::string_view text, int& value) {
  // std::from_chars takes a minus sign but no plus, so "+30" is read as "30". A lone "+" leaves
  // nothing and is refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Text after the digits leaves ptr short of the end, so "30x" is refused, and a number too large
  // for int sets ec. With "30x" the 30 has already been stored in value, so callers must go by the
  // result and not by the variable.
  return ec == std::errc() && ptr == end;
}

// Copies the value into the message, which then does not depend on the argument it came from. The
// text is kept as a pointer and must be a literal.
Message Problem(const char* text, std::string_view value = {}) {
  return {text, {std::string(value)}};
}

// Each handler stores its value, or returns what is wrong with it.
using Apply = Message (*)(CommandLine&, std::string_view value);

// A row of kOptions. A non-null value makes ParseCommandLine fetch a value before it calls apply;
// otherwise apply gets an empty one. Apply is a plain function pointer, so the handlers can't
// capture anything.
struct Option {
  const char* name;
  const char* value;  // what the value is called in the usage; nullptr: takes none
  const char* help;
  bool figure;  // describes the figure of --export, and only goes with it
  Apply apply;
};

// One row an option: its name, its value, its line of help and what it does.
const Option kOptions[] = {
    {"--help", nullptr, ORBELA_TEXT("Orbela", "mostra esta ajuda e termina"), false,
     [](CommandLine& c, std::string_view) {
       c.help = true;
       return Message();
     }},
    {"--version", nullptr, ORBELA_TEXT("Orbela", "mostra a versão e termina"), false,
     [](CommandLine& c, std::string_view) {
       c.version = true;
       return Message();
     }},
    {"--rotate", nullptr,
     ORBELA_TEXT("Orbela", "a Demostrção começa logo que a janela principal abre"), false,
     [](CommandLine& c, std::string_view) {
       c.rotate = true;
       return Message();
     }},
    {"--speed", ORBELA_TEXT("Orbela", "GRAUS"),
     ORBELA_TEXT("Orbela",
                 "a Demostrção roda GRAUS graus por segundo, um grau de cada vez (1 a 1000)"),
     false,
     [](CommandLine& c, std::string_view v) {
       // Zero is refused, so a speed of 0 in the result means that the option was not given; the
       // check against --export at the end of ParseCommandLine relies on this.
       if (!ReadInt(v, c.speed) || c.speed < 1 || c.speed > kMaxSpeed)
         return Problem(
             ORBELA_TEXT("Orbela",
                         "velocidade inválida: «%1» (um número inteiro de graus por segundo, "
                         "de 1 a 1000)"),
             v);
       return Message();
     }},
    {"--high-contrast", nullptr, ORBELA_TEXT("Orbela", "cores de alto contraste, para projetores"),
     false,
     [](CommandLine& c, std::string_view) {
       c.high_contrast = true;
       return Message();
     }},
    {"--export", ORBELA_TEXT("Orbela", "FICHEIRO"),
     ORBELA_TEXT(
         "Orbela",
         "grava a figura em FICHEIRO, .svg (vetorial) ou .png, sem abrir janela, e termina"),
     false,
     [](CommandLine& c, std::string_view v) {
       // Compares without regard to ASCII case, provided the tail is in lower case: "A.SVG"
       // passes. The name must be longer than the tail, so a bare ".svg" is refused.
       const auto ends_with = [&](std::string_view tail) {
         if (v.size() <= tail.size()) return false;
         const std::string_view end = v.substr(v.size() - tail.size());
         return std::equal(end.begin(), end.end(), tail.begin(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
         });
       };
       if (!ends_with(".svg") && !ends_with(".png"))
         return Problem(ORBELA_TEXT("Orbela",
                                    "extensão desconhecida em «%1» (o nome do ficheiro deve "
                                    "acabar em .svg ou .png)"),
                        v);
       c.export_path = std::string(v);
       return Message();
     }},
    {"--angle", "N",
     ORBELA_TEXT("Orbela", "ângulo da figura, em graus, de -360 a 360 (por omissão 0)"), true,
     [](CommandLine& c, std::string_view v) {
       if (!ReadInt(v, c.angle) || c.angle < kMinAngle || c.angle > kMaxAngle)
         return Problem(
             ORBELA_TEXT("Orbela", "ângulo inválido: «%1» (um número inteiro de -360 a 360)"), v);
       return Message();
     }},
    {"--functions", ORBELA_TEXT("Orbela", "LISTA"),
     ORBELA_TEXT("Orbela", "funções da figura, separadas por vírgulas: sin,cos,tan,cot"), true,
     [](CommandLine& c, std::string_view v) {
       // The order is that of CommandLine::functions, because the position found here is the index
       // set there.
       static constexpr std::string_view kNames[4] = {"sin", "cos", "tan", "cot"};
       // Filled apart and stored only once the whole list has been read. A second --functions
       // therefore replaces the first instead of adding to it.
       std::array<bool, 4> chosen{};
       std::string_view rest = v;
       // For "sin,cos" the first pass takes "sin" and leaves "cos"; the second finds no comma,
       // takes the rest and ends. The body runs at least once, so an empty list is refused as an
       // unknown name, as is the gap in "sin,,cos". Blanks are not trimmed, and a repeated name
       // just sets its flag again.
       do {
         const size_t comma = rest.find(',');
         const std::string_view name = rest.substr(0, comma);
         const auto* found = std::find(std::begin(kNames), std::end(kNames), name);
         if (found == std::end(kNames))
           return Problem(ORBELA_TEXT("Orbela",
                                      "função desconhecida: «%1» (as funções são sin, cos, tan e "
                                      "cot)"),
                          name);
         chosen[static_cast<size_t>(found - std::begin(kNames))] = true;
         rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
         // After "sin," nothing is left and the loop would end as if the list were complete, so a
         // trailing comma has to be caught here.
         if (comma != std::string_view::npos && rest.empty())
           return Problem(ORBELA_TEXT("Orbela", "lista de funções inválida: «%1»"), v);
       } while (!rest.empty());
       c.functions = chosen;
       return Message();
     }},
    {"--quadrant", nullptr, ORBELA_TEXT("Orbela", "mostra a redução ao primeiro quadrante"), true,
     [](CommandLine& c, std::string_view) {
       c.quadrant = true;
       return Message();
     }},
    {"--view", ORBELA_TEXT("Orbela", "VISTA"),
     ORBELA_TEXT("Orbela", "circle, graph, values ou all, as três vistas (por omissão circle)"),
     true,
     [](CommandLine& c, std::string_view v) {
       if (v == "circle")
         c.view = ExportView::kCircle;
       else if (v == "graph")
         c.view = ExportView::kGraph;
       else if (v == "values")
         c.view = ExportView::kValues;
       else if (v == "all")
         c.view = ExportView::kAll;
       else
         return Problem(ORBELA_TEXT("Orbela",
                                    "vista desconhecida: «%1» (as vistas são circle, graph, "
                                    "values e all)"),
                        v);
       return Message();
     }},
    {"--size", ORBELA_TEXT("Orbela", "LxA"),
     ORBELA_TEXT("Orbela",
                 "largura e altura da figura em pixels, de 16 a 8192 (por omissão 800x600)"),
     true,
     [](CommandLine& c, std::string_view v) {
       // "800x600" splits at index 3 into "800" and "600". The test for a missing x must stay
       // first, since npos + 1 wraps to 0 and the height would be read from the start of the text.
       // A second x, as in "800x600x2", makes the height unreadable and is refused.
       const size_t x = v.find('x');
       int w = 0;
       int h = 0;
       if (x == std::string_view::npos || !ReadInt(v.substr(0, x), w) ||
           !ReadInt(v.substr(x + 1), h) || w < kMinSide || w > kMaxSide || h < kMinSide ||
           h > kMaxSide)
         return Problem(ORBELA_TEXT("Orbela",
                                    "tamanho inválido: «%1» (largura x altura em pixels, cada "
                                    "uma de 16 a 8192, por exemplo 800x600)"),
                        v);
       c.width = w;
       c.height = h;
       return Message();
     }},
};

// The toolkit's own options, as its documentation lists them (Qt reads and
// removes them itself): those in the first list take a value, given as the
// next argument or, for some, after "=" in the same one. Qt also takes them
// with two dashes.
constexpr const char* kToolkitWithValue[] = {"-platform",
                                             "-platformpluginpath",
                                             "-platformtheme",
                                             "-plugin",
                                             "-qwindowgeometry",
                                             "-qwindowicon",
                                             "-qwindowtitle",
                                             "-session",
                                             "-style",
                                             "-stylesheet",
                                             "-display",
                                             "-geometry",
                                             "-name",
                                             "-title",
                                             "-visual",
                                             "-fontengine",
                                             "-dialogs",
                                             "-qmljsdebugger",
                                             "-icon",
                                             "-cmap"};
// These names are in the list above as well: that one serves "-style fusion", this one
// "-style=fusion". A name found only above, such as -platform, is refused when written with "=".
constexpr const char* kToolkitEqualsForm[] = {"-style", "-stylesheet", "-qmljsdebugger",
                                              "-fontengine", "-dialogs"};
constexpr const char* kToolkitFlags[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

// Matches whole names only. The list is taken by reference so that it stays an array and
// std::begin and std::end work on it.
bool In(std::string_view arg, const auto& list) {
  return std::any_of(std::begin(list), std::end(list),
                     [&](const char* name) { return arg == name; });
}

// The toolkit option `arg` names, in its one-dash form, or nothing.
std::string_view ToolkitName(std::string_view arg) {
  // "--style" becomes "-style", while "-", "--" and "---style" give nothing. The program's own
  // "--help" comes out as "-help", which is in none of the lists, so the caller goes on to look it
  // up in kOptions.
  if (arg.substr(0, 2) == "--") arg.remove_prefix(1);
  if (arg.size() < 2 || arg[0] != '-' || arg[1] == '-') return {};
  return arg;
}

// Counts UTF-8 characters, for the usage's columns.
size_t Width(std::string_view text) {
  // Skips continuation bytes, those of the form 10xxxxxx: "versão" has 7 bytes but counts 6.
  // Padding by size() would shift the help column on rows with accented letters.
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Say(const Translate& translate, const char* text) {
  // An empty std::function throws when called, so no translation has to be tested for; the
  // Portuguese text is then used as it is.
  return translate ? translate(text) : std::string(text);
}

}  // namespace

std::string FillIn(std::string_view text, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const size_t n = static_cast<size_t>(text[i + 1] - '1');
      // "%1" takes values[0]. A number with no value stays in the text as written. Values are
      // appended without being scanned again, so a file name containing "%1" comes out unchanged.
      if (n < values.size()) {
        out += values[n];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string Message::In(const Translate& translate) const {
  if (!text) return {};
  return FillIn(Say(translate, text), values);
}

// Reads the arguments once from left to right and stops at the first problem. The options may be
// partly filled by then, so callers must look at error before using them. A repeated option is
// applied again, and the last value stands.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine result;
  CommandLine& c = result.options;
  // The toolkit expects the program's name as its first argument, so the list always has one, even
  // with an empty argv.
  c.toolkit_arguments.emplace_back(argc > 0 && argv[0] ? argv[0] : "orbela");
  std::string figure_option;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (!options_ended && arg == "--") {
      options_ended = true;
      continue;
    }
    // The program takes no file or other plain arguments, so whatever follows "--" is refused,
    // even "--help" or a second "--".
    if (options_ended) {
      result.error = Problem(ORBELA_TEXT("Orbela", "argumento inesperado: «%1»"), arg);
      return result;
    }
    // This comes before the search in kOptions, so an option of the program that shared a name
    // with one in the toolkit's lists would never reach its handler.
    if (const std::string_view toolkit = ToolkitName(arg); !toolkit.empty()) {
      const size_t equals = toolkit.find('=');
      if (In(toolkit, kToolkitFlags) ||
          (equals != std::string_view::npos && In(toolkit.substr(0, equals), kToolkitEqualsForm))) {
        c.toolkit_arguments.emplace_back(arg);
        continue;
      }
      if (In(toolkit, kToolkitWithValue)) {
        if (i + 1 >= argc) {
          result.error = Problem(ORBELA_TEXT("Orbela", "a opção %1 precisa de um valor"), arg);
          return result;
        }
        // The argument is passed on as typed, two dashes included; the one-dash form serves only
        // for the comparison.
        c.toolkit_arguments.emplace_back(arg);
        c.toolkit_arguments.emplace_back(argv[++i]);
        continue;
      }
    }
    // A word or a lone "-" is reported as an unexpected argument, "-x" as an unknown option.
    if (arg.substr(0, 2) != "--") {
      result.error = Problem(arg.size() > 1 && arg[0] == '-'
                                 ? ORBELA_TEXT("Orbela", "opção desconhecida: %1")
                                 : ORBELA_TEXT("Orbela", "argumento inesperado: «%1»"),
                             arg);
      return result;
    }
    const size_t equals = arg.find('=');
    // Without "=" the position is npos and substr gives the whole argument.
    const std::string_view name = arg.substr(0, equals);
    const auto* option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                      [&](const Option& o) { return name == o.name; });
    if (option == std::end(kOptions)) {
      result.error = Problem(ORBELA_TEXT("Orbela", "opção desconhecida: %1"), name);
      return result;
    }
    std::string_view value;
    if (option->value) {
      if (equals != std::string_view::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < argc) {
        // The next argument is taken whatever it looks like, which is what lets "--angle -30"
        // work.
        value = argv[++i] ? argv[i] : "";
      } else {
        result.error = Problem(ORBELA_TEXT("Orbela", "a opção %1 precisa de um valor"), name);
        return result;
      }
    } else if (equals != std::string_view::npos) {
      result.error = Problem(ORBELA_TEXT("Orbela", "a opção %1 não leva valor"), name);
      return result;
    }
    if (Message problem = option->apply(c, value); !problem.empty()) {
      result.error = std::move(problem);
      return result;
    }
    // Only the last such option is remembered, enough to name one in the message. The test waits
    // until the loop is over because --export may come after the options that describe its figure.
    if (option->figure) figure_option = option->name;
  }
  // Help and version skip the checks between options, but not the errors found in the loop:
  // "--help --speed 0" is still refused.
  if (c.help || c.version) return result;
  if (!figure_option.empty() && c.export_path.empty())
    result.error =
        Problem(ORBELA_TEXT("Orbela", "a opção %1 só serve com --export"), figure_option);
  else if (c.speed != 0 && !c.export_path.empty())
    result.error = Problem(ORBELA_TEXT("Orbela", "a opção %1 não serve com --export"), "--speed");
  else if (c.rotate && !c.export_path.empty())
    result.error = Problem(ORBELA_TEXT("Orbela", "a opção %1 não serve com --export"), "--rotate");
  return result;
}

std::string Usage(const Translate& translate) {
  const auto say = [&](const char* text) { return Say(translate, text); };
  std::string text = FillIn(say(ORBELA_TEXT("Orbela", "Utilização: orbela [OPÇÃO...]")), {}) +
                     "\n" +
                     say(ORBELA_TEXT("Orbela",
                                     "O círculo trigonométrico: o seno, o coseno, a tangente e a "
                                     "cotangente de um ângulo.")) +
                     "\n" + say(ORBELA_TEXT("Orbela", "Sem opções, abre o programa.")) + "\n\n" +
                     say(ORBELA_TEXT("Orbela", "Opções:")) + "\n";
  std::vector<std::pair<std::string, std::string>> rows;
  // The widest left part must be known before any row is padded, hence two passes. In Portuguese
  // it is 17, from "--export FICHEIRO", so "--help" is followed by 17 + 2 - 6 = 13 blanks. The
  // count can't fall below 2.
  size_t column = 0;
  for (const Option& o : kOptions) {
    std::string left = o.name;
    if (o.value) left += " " + say(o.value);
    column = std::max(column, Width(left));
    rows.emplace_back(std::move(left), say(o.help));
  }
  for (const auto& [left, help] : rows)
    text += "  " + left + std::string(column + 2 - Width(left), ' ') + help + "\n";
  text += "\n" +
          say(ORBELA_TEXT("Orbela",
                          "Aceita também as opções do próprio Qt, como -platform, -style ou "
                          "-name; -- termina as opções.")) +
          "\n\n" + say(ORBELA_TEXT("Orbela", "Exemplos:")) + "\n" +
          "  orbela --rotate --speed 20\n"
          "  orbela --export circulo-30.svg --angle 30 --functions sin,cos,tan,cot\n"
          "  orbela --export grafico.png --view graph --functions sin --size 1024x768\n";
  return text;
}

std::string HelpHint(const Translate& translate) {
  return Say(translate,
             ORBELA_TEXT("Orbela", "Experimente «orbela --help» para ver todas as opções."));
}
