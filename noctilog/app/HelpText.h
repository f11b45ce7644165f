// What "noctilog --version" and "noctilog --help" print.
#pragma once

// The version line, as the About box shows it; the build gives the number.
inline constexpr const char* kVersionLine = "Noctilog version " NOCTILOG_VERSION;
// What "noctilog --help" prints.
inline constexpr const char* kHelpText = "Utilisation : noctilog [DOSSIER]\n"
                                         "              noctilog --menu\n"
                                         "Carnet d'observation de l'astronome amateur : une fiche par capture,\n"
                                         "enregistrée dans un journal texte ; les réglages viennent de la webcam.\n"
                                         "\n"
                                         "Noctilog lit et écrit ses listes (telescope.txt, oculaire.txt, webcam.txt,\n"
                                         "filtre.txt, ListeWebCam.txt) dans son dossier de travail :\n"
                                         "  sans argument  le dossier courant ;\n"
                                         "  DOSSIER        ce dossier, créé s'il n'existe pas ;\n"
                                         "  --menu         le dossier Noctilog de vos documents (celui que donne\n"
                                         "                 « xdg-user-dir DOCUMENTS », sinon ~/Documents), créé au\n"
                                         "                 premier lancement : c'est ainsi que le menu du bureau\n"
                                         "                 lance Noctilog.\n"
                                         "\n"
                                         "Options :\n"
                                         "  --help         affiche cette aide et quitte\n"
                                         "  --version      affiche la version et quitte\n"
                                         "  --             termine les options : ce qui suit est le DOSSIER, même\n"
                                         "                 s'il commence par un tiret\n"
                                         "\n"
                                         "Code de retour : 0 quand le formulaire est fermé, 2 quand la ligne de\n"
                                         "commande ou le dossier de travail ne conviennent pas.\n"
                                         "Voir aussi : man noctilog, et le guide de l'utilisateur (menu de la\n"
                                         "fenêtre, « A propos de Noctilog... »).\n";
