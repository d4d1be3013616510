#include "shell/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// Bounds of the values the options take.
constexpr int kMinAngle = -360;
constexpr int kMaxAngle = 360;
constexpr int kMaxSpeed = 1000;  // the rotation timer ticks at most once a millisecond
constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;

// Reads a whole decimal number, nothing before or after it.
bool ReadInt(std::string_view text, int& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

std::string Quoted(std::string_view text) {
  return "«" + std::string(text) + "»";
}

// Each handler stores its value, or returns what is wrong with it.
using Apply = std::string (*)(CommandLine&, std::string_view value);

struct Option {
  const char* name;
  const char* value;  // what the value is called in the usage; nullptr: takes none
  const char* help;
  bool figure;  // describes the figure of --export, and only goes with it
  Apply apply;
};

// One row an option: its name, its value, its line of help and what it does.
const Option kOptions[] = {
    {"--help", nullptr, "mostra esta ajuda e termina", false,
     [](CommandLine& c, std::string_view) {
       c.help = true;
       return std::string();
     }},
    {"--version", nullptr, "mostra a versão e termina", false,
     [](CommandLine& c, std::string_view) {
       c.version = true;
       return std::string();
     }},
    {"--speed", "GRAUS",
     "a Demostrção roda GRAUS graus por segundo, um grau de cada vez (1 a 1000)", false,
     [](CommandLine& c, std::string_view v) {
       if (!ReadInt(v, c.speed) || c.speed < 1 || c.speed > kMaxSpeed)
         return "velocidade inválida: " + Quoted(v) +
                " (um número inteiro de graus por segundo, de 1 a 1000)";
       return std::string();
     }},
    {"--high-contrast", nullptr, "cores de alto contraste, para projetores", false,
     [](CommandLine& c, std::string_view) {
       c.high_contrast = true;
       return std::string();
     }},
    {"--export", "FICHEIRO",
     "grava a figura em FICHEIRO, .svg (vetorial) ou .png, sem abrir janela, e termina", false,
     [](CommandLine& c, std::string_view v) {
       const auto ends_with = [&](std::string_view tail) {
         if (v.size() <= tail.size()) return false;
         const std::string_view end = v.substr(v.size() - tail.size());
         return std::equal(end.begin(), end.end(), tail.begin(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
         });
       };
       if (!ends_with(".svg") && !ends_with(".png"))
         return "extensão desconhecida em " + Quoted(v) +
                " (o nome do ficheiro deve acabar em .svg ou .png)";
       c.export_path = std::string(v);
       return std::string();
     }},
    {"--angle", "N", "ângulo da figura, em graus, de -360 a 360 (por omissão 0)", true,
     [](CommandLine& c, std::string_view v) {
       if (!ReadInt(v, c.angle) || c.angle < kMinAngle || c.angle > kMaxAngle)
         return "ângulo inválido: " + Quoted(v) + " (um número inteiro de -360 a 360)";
       return std::string();
     }},
    {"--functions", "LISTA", "funções da figura, separadas por vírgulas: sin,cos,tan,cot", true,
     [](CommandLine& c, std::string_view v) {
       static constexpr std::string_view kNames[4] = {"sin", "cos", "tan", "cot"};
       std::array<bool, 4> chosen{};
       std::string_view rest = v;
       do {
         const size_t comma = rest.find(',');
         const std::string_view name = rest.substr(0, comma);
         const auto* found = std::find(std::begin(kNames), std::end(kNames), name);
         if (found == std::end(kNames))
           return "função desconhecida: " + Quoted(name) + " (as funções são sin, cos, tan e cot)";
         chosen[static_cast<size_t>(found - std::begin(kNames))] = true;
         rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
         if (comma != std::string_view::npos && rest.empty())
           return "lista de funções inválida: " + Quoted(v);
       } while (!rest.empty());
       c.functions = chosen;
       return std::string();
     }},
    {"--quadrant", nullptr, "mostra a redução ao primeiro quadrante", true,
     [](CommandLine& c, std::string_view) {
       c.quadrant = true;
       return std::string();
     }},
    {"--view", "VISTA", "circle, graph, values ou all, as três vistas (por omissão circle)", true,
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
         return "vista desconhecida: " + Quoted(v) + " (as vistas são circle, graph, values e all)";
       return std::string();
     }},
    {"--size", "LxA", "largura e altura da figura em pixels, de 16 a 8192 (por omissão 800x600)",
     true,
     [](CommandLine& c, std::string_view v) {
       const size_t x = v.find('x');
       int w = 0;
       int h = 0;
       if (x == std::string_view::npos || !ReadInt(v.substr(0, x), w) ||
           !ReadInt(v.substr(x + 1), h) || w < kMinSide || w > kMaxSide || h < kMinSide ||
           h > kMaxSide)
         return "tamanho inválido: " + Quoted(v) +
                " (largura x altura em pixels, cada uma de 16 a 8192, por exemplo 800x600)";
       c.width = w;
       c.height = h;
       return std::string();
     }},
};

// The toolkit's own options, which it reads and removes itself; those in the
// first list take a value.
constexpr const char* kToolkitWithValue[] = {
    "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
    "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-session",
    "-style",           "-stylesheet",         "-display",       "-geometry"};
constexpr const char* kToolkitFlags[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

bool In(std::string_view arg, const auto& list) {
  return std::any_of(std::begin(list), std::end(list),
                     [&](const char* name) { return arg == name; });
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine result;
  CommandLine& c = result.options;
  c.toolkit_arguments.emplace_back(argc > 0 && argv[0] ? argv[0] : "orbela");
  std::string figure_option;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (arg.size() > 1 && arg[0] == '-' && arg[1] != '-') {
      if (In(arg, kToolkitFlags)) {
        c.toolkit_arguments.emplace_back(arg);
        continue;
      }
      if (In(arg, kToolkitWithValue)) {
        if (i + 1 >= argc) {
          result.error = "a opção " + std::string(arg) + " precisa de um valor";
          return result;
        }
        c.toolkit_arguments.emplace_back(arg);
        c.toolkit_arguments.emplace_back(argv[++i]);
        continue;
      }
    }
    if (arg.substr(0, 2) != "--") {
      result.error = "argumento inesperado: " + Quoted(arg);
      return result;
    }
    const size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const auto* option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                      [&](const Option& o) { return name == o.name; });
    if (option == std::end(kOptions)) {
      result.error = "opção desconhecida: " + std::string(name);
      return result;
    }
    std::string_view value;
    if (option->value) {
      if (equals != std::string_view::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        result.error =
            "a opção " + std::string(name) + " precisa de um valor (" + option->value + ")";
        return result;
      }
    } else if (equals != std::string_view::npos) {
      result.error = "a opção " + std::string(name) + " não leva valor";
      return result;
    }
    if (std::string problem = option->apply(c, value); !problem.empty()) {
      result.error = std::move(problem);
      return result;
    }
    if (option->figure) figure_option = option->name;
  }
  if (c.help || c.version) return result;
  if (!figure_option.empty() && c.export_path.empty())
    result.error = "a opção " + figure_option + " só serve com --export";
  else if (c.speed != 0 && !c.export_path.empty())
    result.error = "a opção --speed não serve com --export";
  return result;
}

std::string Usage() {
  std::string text =
      "Utilização: orbela [OPÇÃO...]\n"
      "O círculo trigonométrico: o seno, o coseno, a tangente e a cotangente de um ângulo.\n"
      "Sem opções, abre o programa.\n\n"
      "Opções:\n";
  size_t column = 0;
  for (const Option& o : kOptions)
    column = std::max(column, std::strlen(o.name) + (o.value ? std::strlen(o.value) + 1 : 0));
  for (const Option& o : kOptions) {
    std::string left = o.name;
    if (o.value) left += std::string(" ") + o.value;
    // Pads by characters: the value names are plain ASCII.
    text += "  " + left + std::string(column + 2 - left.size(), ' ') + o.help + "\n";
  }
  text +=
      "\nExemplos:\n"
      "  orbela --speed 20\n"
      "  orbela --export circulo-30.svg --angle 30 --functions sin,cos,tan,cot\n"
      "  orbela --export grafico.png --view graph --functions sin --size 1024x768\n";
  return text;
}
