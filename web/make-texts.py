#!/usr/bin/python3
"""Writes the page's texts in the other languages, one JSON file each
(texts-en.json, texts-pt_BR.json, ...), so that a page fetches only its own.

usage: make-texts.py OUT_FOLDER orbela_en.ts orbela_pt_BR.ts ...

The program's own texts are European Portuguese; each .ts file gives, for one
language, the translation of every source text (all contexts merged). The
page's few texts of its own follow, in the same form.
"""
import json
import os
import sys
import xml.etree.ElementTree as ET

# Texts only the page shows, in the program's Portuguese, and their
# translations.
PAGE_TEXTS = {
    "en": {
        "O Orbela terminou.": "Orbela has ended.",
        "Começar de novo": "Start again",
        "Parâmetro inválido no endereço: ": "Invalid parameter in the address: ",
        "Círculo trigonométrico": "Trigonometric circle",
        "Gráfico das funções": "Graph of the functions",
        "Valores das funções": "Values of the functions",
        "Cancelar": "Cancel",
        "Barra de comandos": "Command bar",
        "Exportar figura": "Export figure",
        "Vista": "View",
        "As três vistas": "All three views",
        "Formato": "Format",
        "Tamanho em pixels (largura x altura)": "Size in pixels (width x height)",
        "Descarregar": "Download",
        "Minimizar": "Minimise",
        "Maximizar": "Maximise",
        "Restaurar": "Restore",
        "Sim": "Yes",
        "Não": "No",
    },
    "pt_BR": {
        "O Orbela terminou.": "O Orbela terminou.",
        "Começar de novo": "Começar de novo",
        "Parâmetro inválido no endereço: ": "Parâmetro inválido no endereço: ",
        "Círculo trigonométrico": "Círculo trigonométrico",
        "Gráfico das funções": "Gráfico das funções",
        "Valores das funções": "Valores das funções",
        "Cancelar": "Cancelar",
        "Barra de comandos": "Barra de comandos",
        "Exportar figura": "Exportar figura",
        "Vista": "Visualização",
        "As três vistas": "As três visualizações",
        "Formato": "Formato",
        "Tamanho em pixels (largura x altura)": "Tamanho em pixels (largura x altura)",
        "Descarregar": "Baixar",
        "Minimizar": "Minimizar",
        "Maximizar": "Maximizar",
        "Restaurar": "Restaurar",
        "Sim": "Sim",
        "Não": "Não",
    },
}


def main():
    out = {}
    folder = sys.argv[1]
    for path in sys.argv[2:]:
        root = ET.parse(path).getroot()
        language = root.get("language")
        texts = out.setdefault(language, {})
        for message in root.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            if source is None or translation is None:
                continue
            if translation.get("type") in ("unfinished", "obsolete", "vanished"):
                continue
            if translation.text:
                texts[source] = translation.text
        texts.update({k: v for k, v in PAGE_TEXTS.get(language, {}).items()
                      if k not in texts})
    for language, texts in out.items():
        with open(os.path.join(folder, f"texts-{language}.json"), "w", encoding="utf-8") as f:
            json.dump(texts, f, ensure_ascii=False, sort_keys=True, indent=0)
            f.write("\n")


if __name__ == "__main__":
    main()
